// Failures inside what the user does in the component's dialogs (the insert window and the reason
// window), SQLite and PostgreSQL alike: each is told under the window's title with the error's
// description, leaves what the window shows as it was, and the window goes on working once the
// cause is gone (a failure thrown through Qt's event handling would end the application instead).
#include <gtest/gtest.h>

#include <QTabBar>

#include "output/HelpViewer.h"
#include "output/HelpWindow.h"
#include "output/Win_Help.h"
#include "reasons/ReasonListBox.h"
#include "reasons/ZAD_Reason_List.h"
#include "tests/timecard/InsertPractice.h"

namespace esd::test {
namespace {

constexpr std::int16_t ReasonChooserScreen = 5;

class DialogUserFailure : public InsertPractice {
public:
    ~DialogUserFailure() override {
        closeHelp();
        Win_Help::SetHelpFile({});
    }

    // Fresh windows for each case, as the user opens them.
    void openWindows() {
        insertWindow = std::make_unique<ESDetInsert>(services());
        insertWindow->setLim1(DateTime::fromTime(8, 1, 0));
        insertWindow->setLim2(DateTime::fromTime(12, 29, 0));
        reasonWindow = std::make_unique<ZAD_Reason_List>(services(), nullptr);
        reasonWindow->setScreenType(ReasonChooserScreen);
    }

    void handOverServices(bool on) {
        control.IGH()->setGIC(
            on ? std::shared_ptr<GlobalServices>(std::shared_ptr<void>(), &services()) : nullptr);
    }
    // Help finds neither a chosen file nor the services to look one up with.
    void withoutHelpServices() {
        Win_Help::SetHelpFile({});
        handOverServices(false);
    }
    void withHelp() {
        handOverServices(true);
        Win_Help::SetHelpFile(QStringLiteral(ESD_DEMO_HELP_FILE));
    }
    static void closeHelp() {
        if (output::HelpWindow* help = output::shownHelpWindow()) {
            help->close();
        }
        QApplication::processEvents();
    }
    // The reasons cannot be read: a real failure of the database, on either engine.
    void hideReasons() { connection().execute("ALTER TABLE ReaTable RENAME TO ReaTableAway"); }
    void bringReasonsBack() {
        connection().execute("ALTER TABLE ReaTableAway RENAME TO ReaTable");
    }
    void answerTime(int hour, int minute) {
        picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(hour, minute, 0));
    }

    void clickReasonTab(int index) {
        QTabBar& tabs = *reasonWindow->findChild<QTabBar*>();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
    }

    // What the window shows the user: the boxes and reason of the insert window, the loaded
    // category and its list in the reason window.
    std::string shown(const QWidget& window) const {
        if (&window == insertWindow.get()) {
            return text(insertWindow->txt(0)) + " | " + text(insertWindow->txt(1)) + " | " +
                   text(insertWindow->txt(2)) + " | " + std::to_string(insertWindow->ReaID());
        }
        std::string list = reasonWindow->LoadedTypeTag().toStdString() + ":";
        for (int row = 0; row < reasonWindow->list().count(); ++row) {
            list += " " + reasonWindow->list().item(row)->text().toStdString();
        }
        return list;
    }

    std::unique_ptr<ESDetInsert> insertWindow;
    std::unique_ptr<ZAD_Reason_List> reasonWindow;
};

using Step = void (*)(DialogUserFailure&);

struct FailureCase {
    const char* name;
    QWidget& (*window)(DialogUserFailure&);
    Step inject;
    Step act;
    const char* told;  // part of the message, in any case (the engines word their errors apart)
    Step heal;         // takes the cause away and scripts what the repeated action answers
    const char* shownAfterRepeat;  // nullptr: the repeat opens the help window
};

QWidget& insert(DialogUserFailure& t) { return *t.insertWindow; }
QWidget& reasons(DialogUserFailure& t) { return *t.reasonWindow; }
void noServices(DialogUserFailure& t) { t.handOverServices(false); }
void noHelpServices(DialogUserFailure& t) { t.withoutHelpServices(); }
void help(DialogUserFailure& t) { t.withHelp(); }
void noReasons(DialogUserFailure& t) { t.hideReasons(); }
void reasonsBack(DialogUserFailure& t) { t.bringReasonsBack(); }
constexpr const char* NoObject = "Object variable or With block variable not set";

TEST_P(DialogUserFailure, FailureIsToldAndTheWindowGoesOn) {
    const FailureCase cases[] = {
        {"InsertClockInButtonWithoutServices", insert, noServices,
         [](DialogUserFailure& t) { click(t.insertWindow->cmds(0)); }, NoObject,
         [](DialogUserFailure& t) {
             t.handOverServices(true);
             t.answerTime(9, 15);
         },
         "09:15 AM | 12:29 PM |  | 0"},
        {"InsertDigitInClockOutWithoutServices", insert, noServices,
         [](DialogUserFailure& t) { QTest::keyClick(&t.insertWindow->txt(1), Qt::Key_5); },
         NoObject,
         [](DialogUserFailure& t) {
             t.handOverServices(true);
             t.answerTime(11, 0);
         },
         "08:01 AM | 11:00 AM |  | 0"},
        {"InsertReasonButtonWhileReasonsCannotBeRead", insert, noReasons,
         [](DialogUserFailure& t) { click(t.insertWindow->cmds(2)); }, "reatable", reasonsBack,
         "08:01 AM | 12:29 PM | Missed Punch | 42"},
        {"InsertHelpButtonWithoutServices", insert, noHelpServices,
         [](DialogUserFailure& t) { click(t.insertWindow->cmd(2)); }, NoObject, help, nullptr},
        {"ReasonTabWhileReasonsCannotBeRead", reasons, noReasons,
         [](DialogUserFailure& t) { t.clickReasonTab(1); }, "reatable", reasonsBack,
         "11: Missed Punch"},
        {"ReasonF1WithoutServices", reasons, noHelpServices,
         [](DialogUserFailure& t) { QTest::keyClick(t.reasonWindow.get(), Qt::Key_F1); },
         NoObject, help, nullptr},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        openWindows();
        QWidget& window = c.window(*this);
        window.show();
        QApplication::processEvents();
        const std::string before = shown(window);
        const std::size_t toldBefore = seam.messages().size();

        c.inject(*this);
        c.act(*this);
        QApplication::processEvents();

        ASSERT_EQ(seam.messages().size(), toldBefore + 1);
        const ui::ShownMessage& told = seam.messages().back();
        EXPECT_TRUE(told.text.contains(QString::fromUtf8(c.told), Qt::CaseInsensitive))
            << told.text.toStdString();
        EXPECT_EQ(told.title, window.windowTitle());
        EXPECT_EQ(told.buttons, ui::vbOKOnly);
        EXPECT_EQ(told.icon, ui::vbCritical);
        EXPECT_EQ(shown(window), before);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(output::shownHelpWindow(), nullptr);

        c.heal(*this);
        c.act(*this);
        QApplication::processEvents();
        EXPECT_EQ(seam.messages().size(), toldBefore + 1) << "the repeat succeeds";
        if (c.shownAfterRepeat != nullptr) {
            EXPECT_EQ(shown(window), c.shownAfterRepeat);
        } else {
            EXPECT_NE(output::shownHelpWindow(), nullptr) << "the repeat opens help";
            closeHelp();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DialogUserFailure, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
