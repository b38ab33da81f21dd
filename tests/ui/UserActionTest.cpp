// The guard around actions the user starts: every kind of failure is caught and told under the
// title of the window the action happened in, and nothing escapes, not even a seam that fails.
#include <QGuiApplication>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxCodes.h"
#include "tests/support/ScriptedModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Error.h"

namespace esd::ui {
namespace {

// shown is the message text the guard is expected to pass to the seam.
struct FailureCase {
    const char* name;
    std::function<void()> action;
    const char* shown;
};

TEST(UserAction, FailuresAreToldWithTheirDescriptionUnderTheWindowsTitle) {
    const FailureCase cases[] = {
        {"ComponentErrorByItsDescription",
         [] { throw standardError(errc::ObjectVariableNotSet, "DateTimeDialog"); },
         "Object variable or With block variable not set"},
        {"OtherExceptionByItsText", [] { throw std::runtime_error("disk full"); }, "disk full"},
        {"AnythingElse", [] { throw 42; }, "Unknown error"},
    };
    QWidget window;
    window.setWindowTitle(QStringLiteral("Timecards"));
    // The action is guarded from a child with no title of its own, and the message still carries
    // "Timecards", the title of its window.
    QWidget child(&window);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case installs a fresh seam, so each records exactly one message.
        ScriptedModalSeam seam;
        ModalSeamInstaller installer(seam);
        // false tells the caller the action failed; the failure is reported as an OK-only critical
        // box.
        EXPECT_FALSE(guardUserAction(&child, c.action));
        ASSERT_EQ(seam.messages().size(), 1u);
        EXPECT_EQ(seam.messages()[0].text, c.shown);
        EXPECT_EQ(seam.messages()[0].title, "Timecards");
        EXPECT_EQ(seam.messages()[0].buttons, vbOKOnly);
        EXPECT_EQ(seam.messages()[0].icon, vbCritical);
    }
}

TEST(UserAction, AnActionThatEndsNormallyShowsNothing) {
    ScriptedModalSeam seam;
    ModalSeamInstaller installer(seam);
    int runs = 0;
    // A null widget is allowed; an action that ends normally runs once and yields true.
    EXPECT_TRUE(guardUserAction(nullptr, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seam.messages().empty());
}

TEST(UserAction, AWindowWithoutTitleUsesTheApplicationsName) {
    ScriptedModalSeam seam;
    ModalSeamInstaller installer(seam);
    // The display name is put back before the assertions, so a failing ASSERT leaves the
    // application as it found it.
    const QString previous = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Practice"));
    QWidget untitled;
    guardUserAction(&untitled, [] { throw std::runtime_error("failed"); });
    guardUserAction(nullptr, [] { throw std::runtime_error("failed"); });
    QGuiApplication::setApplicationDisplayName(previous);
    ASSERT_EQ(seam.messages().size(), 2u);
    EXPECT_EQ(seam.messages()[0].title, "Practice");
    EXPECT_EQ(seam.messages()[1].title, "Practice");
}

// A seam that cannot show anything: the failure still stays inside the guard.
class FailingSeam : public ModalSeam {
public:
    // Every message box throws, so the guard's own attempt to report the action's failure fails
    // too.
    int messageBox(const QString&, const QString&, int, int, int) override {
        throw std::runtime_error("no display");
    }
    void popupMenu(QMenu&, const QPoint&) override {}
    int runDialog(QDialog&) override { return 0; }
};

TEST(UserAction, ASeamThatFailsDoesNotLetTheFailureOut) {
    FailingSeam seam;
    ModalSeamInstaller installer(seam);
    // Starts true, so a false afterwards proves the guard returned instead of throwing.
    bool guarded = true;
    EXPECT_NO_THROW(guarded = guardUserAction(nullptr, [] { throw std::runtime_error("x"); }));
    EXPECT_FALSE(guarded);
}

}  // namespace
}  // namespace esd::ui
