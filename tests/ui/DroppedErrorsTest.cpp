// Dropping a failure: only the kind a step may ignore is dropped, and every drop is logged under
// "esd.dropped"; a programming error or an exhausted allocator always reaches the caller.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/data/DataError.h"
#include "platform/ui/DroppedErrors.h"
#include "platform/values/Error.h"

namespace esd::ui {
namespace {

// Collects what the "esd.dropped" category logs while it lives, with debug output switched on.
class DropLog {
public:
    // Filter rules go on before the handler and s_lines before it is installed, so the debug lines
    // of "esd.dropped" reach collect and collect already has a list to append to.
    DropLog() {
        QLoggingCategory::setFilterRules(QStringLiteral("esd.dropped.debug=true"));
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&DropLog::collect);
    }
    // Undoes the constructor: the previous handler comes back, collect loses its target, and the
    // empty rule string resets category filtering.
    ~DropLog() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    const QStringList& lines() const { return m_lines; }

private:
    // Static because qInstallMessageHandler takes a plain function, so it reaches the live log
    // through s_lines; messages of other categories are swallowed, not passed on to the previous
    // handler.
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (s_lines != nullptr && QString::fromUtf8(context.category) == "esd.dropped") {
            s_lines->append(message);
        }
    }
    // Shared by every DropLog, so only one may live at a time: a second would redirect collection,
    // and its destructor would clear the pointer for both.
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

data::SqlError sqlFailure() {
    return data::SqlError("1", "SELECT * FROM Missing", "open", "no such table: Missing");
}

// Ran: the helper returned true and logged nothing. Dropped: it returned false, threw nothing and
// logged one line. Passed: the exception reached the caller and nothing was logged.
enum class Outcome { Ran, Dropped, Passed };

struct DropCase {
    const char* name;
    std::function<bool(const std::function<void()>&)> run;  // the helper with its kind
    std::function<void()> step;
    Outcome outcome;
};

// dataErrors uses the helper's default kind, which drops the SqlError but passes a component
// Error; componentErrors names Error as the kind, so component errors are dropped while
// std::logic_error, std::runtime_error and std::bad_alloc still pass.
const auto dataErrors = [](const std::function<void()>& step) {
    return droppingErrors("the step", step);
};
const auto componentErrors = [](const std::function<void()>& step) {
    return droppingErrors<Error>("the step", step);
};

TEST(DroppedErrors, DropsOnlyTheKindTheStepMayIgnoreAndLogsEachDrop) {
    const DropCase cases[] = {
        {"StepThatSucceeds", dataErrors, [] {}, Outcome::Ran},
        {"DataErrorByDefault", dataErrors, [] { throw sqlFailure(); }, Outcome::Dropped},
        {"ComponentErrorWhenAllowed", componentErrors,
         [] { throw standardError(errc::TypeMismatch, "Test"); }, Outcome::Dropped},
        {"ComponentErrorIsNoDataError", dataErrors,
         [] { throw standardError(errc::TypeMismatch, "Test"); }, Outcome::Passed},
        {"ProgrammingError", componentErrors, [] { throw std::logic_error("broken invariant"); },
         Outcome::Passed},
        {"OtherRuntimeError", componentErrors, [] { throw std::runtime_error("disk full"); },
         Outcome::Passed},
        {"ExhaustedAllocator", componentErrors, [] { throw std::bad_alloc(); }, Outcome::Passed},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, so the line counts below see only this case's drops.
        DropLog log;
        bool ran = false;
        bool passed = false;
        try {
            ran = c.run(c.step);
        } catch (...) {
            passed = true;
        }
        switch (c.outcome) {
        case Outcome::Ran:
            EXPECT_TRUE(ran);
            EXPECT_TRUE(log.lines().isEmpty());
            break;
        case Outcome::Dropped:
            EXPECT_FALSE(ran);
            EXPECT_FALSE(passed);
            EXPECT_EQ(log.lines().size(), 1);
            break;
        case Outcome::Passed:
            EXPECT_TRUE(passed);
            EXPECT_TRUE(log.lines().isEmpty());
            break;
        }
    }
}

TEST(DroppedErrors, TheLogNamesTheStepAndTheFailure) {
    DropLog log;
    // The helper's return value is ignored here; only the logged text is checked, for both the
    // step's name and the SqlError's message.
    droppingErrors("reading the reasons", [] { throw sqlFailure(); });
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains("reading the reasons"));
    EXPECT_TRUE(log.lines().front().contains("no such table: Missing"));
}

}  // namespace
}  // namespace esd::ui
