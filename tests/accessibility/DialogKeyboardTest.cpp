// Every window of the control with the keyboard alone and through a screen reader's eyes: the
// window's name and role, the name of every control the Tab key reaches, in the order it reaches
// them, Escape giving up and Enter accepting; and no text cut, at every scale factor. The windows
// are the real ones, shown offscreen.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>

#include "control/EmpSch_Detail.h"
#include "host/IGlobalHelper.h"
#include "output/HelpViewer.h"
#include "output/HelpWindow.h"
#include "output/ZAD_Print_IO_Log.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/QtModalSeam.h"
#include "reasons/ZAD_Reason_List.h"
#include "suite/dialogs/DatePickerWindow.h"
#include "suite/dialogs/TimePickerWindow.h"
#include "tests/support/ModalDriver.h"
#include "tests/timecard/PracticeFixture.h"
#include "timecard/ESDetInsert.h"
#include "tests/support/ControlParts.h"

// Readable failures: the names a walk met, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace esd::test {
namespace {

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The window on screen and active, as the user finds it when it opens.
void open(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused ? focused : &window, key, modifiers);
    QApplication::processEvents();
}

// The names of the controls the Tab key visits, starting at the one that has the focus, until
// it comes round again. Tab steps that stay in one control (the parts of a date, the links of a
// page) count as one stop; a window whose one control keeps the focus has that one stop.
QStringList tabWalk(QWidget& window) {
    QWidget* first = window.focusWidget();
    QStringList names{accessibleName(first)};
    QWidget* last = first;
    for (int step = 0; step < 30; ++step) {
        press(window, Qt::Key_Tab);
        QWidget* focused = window.focusWidget();
        if (focused == last) {
            continue;
        }
        if (focused == first) {
            return names;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focused);
        EXPECT_NE(face ? face->role() : QAccessible::NoRole, QAccessible::Client)
            << "a control that says what it is: " << accessibleName(focused).toStdString();
        names << accessibleName(focused);
        last = focused;
    }
    if (last != first) {
        names << QStringLiteral("<the Tab key never came round>");
    }
    return names;
}

class Dialogs : public PracticeFixture {
protected:
    Dialogs() {
        addReason(42, "Missed Punch", 11, "Clock Out");
        addReason(43, "Lunch", 11, "Clock Out");
        // The windows find the host's services (for their help file) where the control keeps them.
        m_igh.setGIC(std::shared_ptr<GlobalServices>(std::shared_ptr<void>(), &services()));
    }
    ~Dialogs() override { m_igh.setGIC(nullptr); }

private:
    IGlobalHelper m_igh;
};

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(GlobalServices&)> make;
    QString title;
    // Accessible names in Tab order, from the control that has the focus when the window opens.
    QStringList tabStops;
    // What the window holds after Escape (given up) and after Enter (accepted).
    std::function<bool(QDialog&)> gaveUp;
    std::function<bool(QDialog&)> accepted;
};

template <class Window>
std::function<bool(QDialog&)> holds(std::function<bool(Window&)> check) {
    return [check](QDialog& dialog) { return check(dynamic_cast<Window&>(dialog)); };
}

std::vector<DialogCase> dialogCases() {
    return {
        {"InsertWindow",
         [](GlobalServices& services) {
             auto window = std::make_unique<ESDetInsert>(services);
             window->setReaID(42);
             return std::unique_ptr<QDialog>(std::move(window));
         },
         "Insert a New Clock In/ Out Record",
         {"Clock In Time", "Choose the clock-in time", "Clock Out Time",
          "Choose the clock-out time", "Clock Out Reason", "Choose the clock-out reason", "OK",
          "Cancel", "Help"},
         holds<ESDetInsert>([](ESDetInsert& w) { return w.OkTag().isEmpty(); }),
         holds<ESDetInsert>([](ESDetInsert& w) { return w.OkTag() == "OK"; })},
        {"ReasonWindow",
         [](GlobalServices& services) {
             auto window = std::make_unique<ZAD_Reason_List>(services, nullptr);
             window->selectTab(1);  // Clock Out
             window->setCancelVisible(true);
             window->setScreenType(5);
             return std::unique_ptr<QDialog>(std::move(window));
         },
         "Please Select a Reason",
         // The tab strip reads as its selected category.
         {"Reasons", "OK", "Cancel", "Clock Out"},
         holds<ZAD_Reason_List>([](ZAD_Reason_List& w) { return w.okTag() == "CANCEL"; }),
         holds<ZAD_Reason_List>([](ZAD_Reason_List& w) { return w.okTag() == "OK"; })},
        {"LogOptions",
         [](GlobalServices&) { return std::unique_ptr<QDialog>(new output::ZAD_Print_IO_Log); },
         "Print Clock In/Out Log",
         // Tab enters a group of options at its first; the arrow keys choose within it.
         {"Starting Date", "Ending Date", "Name then Date", "Ascending", "Print", "Cancel"},
         holds<output::ZAD_Print_IO_Log>([](output::ZAD_Print_IO_Log& w) { return w.Canceled(); }),
         holds<output::ZAD_Print_IO_Log>(
             [](output::ZAD_Print_IO_Log& w) { return !w.Canceled(); })},
        {"TimeChooser",
         [](GlobalServices&) {
             return std::unique_ptr<QDialog>(new suite::TimePickerWindow(
                 suite::TimeEntry(8 * 60), "Clock In Time", "&Delete"));
         },
         "Clock In Time",
         {"Time"},
         [](QDialog& w) { return w.result() == QDialog::Rejected; },
         [](QDialog& w) { return w.result() == suite::TimePickerWindow::ResultOk; }},
        {"Calendar",
         [](GlobalServices&) {
             return std::unique_ptr<QDialog>(
                 new suite::DatePickerWindow(QDate(2026, 3, 5), "Date"));
         },
         "Date",
         {"Date"},
         [](QDialog& w) { return w.result() == QDialog::Rejected; },
         [](QDialog& w) { return w.result() == QDialog::Accepted; }},
    };
}

TEST_P(Dialogs, EachWindowIsNamedAndWalkedWithTheTabKey) {
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> window = c.make(services());
        open(*window);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Dialog);
        EXPECT_EQ(face->text(QAccessible::Name), c.title);
        EXPECT_EQ(tabWalk(*window), c.tabStops);
    }
}

TEST_P(Dialogs, EscapeGivesUpAndEnterAccepts) {
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> givenUp = c.make(services());
        open(*givenUp);
        press(*givenUp, Qt::Key_Escape);
        EXPECT_FALSE(givenUp->isVisible());
        EXPECT_TRUE(c.gaveUp(*givenUp));

        std::unique_ptr<QDialog> accepted = c.make(services());
        open(*accepted);
        press(*accepted, Qt::Key_Return);
        EXPECT_FALSE(accepted->isVisible());
        EXPECT_TRUE(c.accepted(*accepted));
    }
}

TEST_P(Dialogs, LogOptionsLabelsTakeTheFocusToTheirDates) {
    output::ZAD_Print_IO_Log window;
    open(window);
    press(window, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(accessibleName(window.focusWidget()), "Ending Date");
    press(window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(accessibleName(window.focusWidget()), "Starting Date");
}

// The width a control's text takes on the screen, the mnemonic's '&' left out.
int textWidth(const QWidget& widget, QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return widget.fontMetrics().horizontalAdvance(text);
}

// No text is cut: every label, button and tab is at least as wide as its text. ctest runs this
// case at the scale factors 1.5 and 2 as well, where a size worked out in device pixels instead
// of the screen's logical ones would squeeze them.
TEST_P(Dialogs, EveryTextFitsItsControl) {
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> window = c.make(services());
        open(*window);
        std::vector<std::pair<QWidget*, QString>> texts;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->wordWrap() && label->textFormat() != Qt::RichText) {
                texts.emplace_back(label, label->text());
            }
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            texts.emplace_back(button, button->text());
        }
        for (const auto& [widget, text] : texts) {
            if (widget->isVisibleTo(window.get()) && !text.isEmpty()) {
                SCOPED_TRACE(text.toStdString());
                EXPECT_LE(textWidth(*widget, text), widget->contentsRect().width());
            }
        }
        for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                SCOPED_TRACE(tabs->tabText(tab).toStdString());
                EXPECT_LE(textWidth(*tabs, tabs->tabText(tab)), tabs->tabRect(tab).width());
            }
        }
    }
}

// The pickers' buttons take no focus; their letters reach them from the field or calendar.
TEST(Pickers, OkAndCancelAnswerTheirLetters) {
    struct LetterCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        Qt::Key letter;
        int result;
    };
    const auto time = [] {
        return std::make_unique<suite::TimePickerWindow>(suite::TimeEntry(8 * 60), "Clock In Time",
                                                         "&Delete");
    };
    const auto date = [] {
        return std::make_unique<suite::DatePickerWindow>(QDate(2026, 3, 5), "Date");
    };
    const LetterCase cases[] = {
        {"TimeOk", time, Qt::Key_O, suite::TimePickerWindow::ResultOk},
        {"TimeCancel", time, Qt::Key_C, QDialog::Rejected},
        {"DateOk", date, Qt::Key_O, QDialog::Accepted},
        {"DateCancel", date, Qt::Key_C, QDialog::Rejected},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> window = c.make();
        open(*window);
        press(*window, c.letter, Qt::AltModifier);
        // A button's letter presses it as a click does, the click ending when the event loop
        // comes round to it.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window->isVisible(); }));
        EXPECT_EQ(window->result(), c.result);
    }
}

// The visible texts under a window that read as nothing at all, by their objects' names.
void collectEmptyTexts(QAccessibleInterface& face, QStringList& empty) {
    for (int i = 0; i < face.childCount(); ++i) {
        QAccessibleInterface* child = face.child(i);
        if (child == nullptr || child->state().invisible) {
            continue;
        }
        if (child->role() == QAccessible::StaticText && child->text(QAccessible::Name).isEmpty()) {
            empty << (child->object() ? child->object()->objectName() : QStringLiteral("?"));
        }
        collectEmptyTexts(*child, empty);
    }
}

// The reason window the insert window opens has no prompt: it shows no empty text to read.
TEST_P(Dialogs, ReasonWindowWithoutPromptShowsNoEmptyText) {
    ZAD_Reason_List window(services(), nullptr);
    window.setScreenType(5);
    open(window);
    QStringList empty;
    collectEmptyTexts(*QAccessible::queryAccessibleInterface(&window), empty);
    EXPECT_EQ(empty, QStringList());
    window.setPrompt(QStringLiteral("Why did you clock out?"));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("SelReaLbl"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, Dialogs, AllBackends, BackendName());

// The message box reads its title and text, and answers the keys as the buttons say.
TEST(MessageBoxes, ReadTheirTextAndAnswerEscapeAndEnter) {
    ui::QtModalSeam seam;
    struct KeyCase {
        const char* name;
        Qt::Key key;
        int answer;
    };
    for (const KeyCase& c : {KeyCase{"EscapeIsCancel", Qt::Key_Escape, ui::vbCancel},
                             KeyCase{"EnterIsTheDefaultButton", Qt::Key_Return, ui::vbNo}}) {
        SCOPED_TRACE(c.name);
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString text;
        ModalDriver driver([&](QWidget& box) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
            role = face->role();
            name = face->text(QAccessible::Name);
            text = face->text(QAccessible::Value);
            ModalDriver::press(box, c.key);
        });
        const int answer = seam.messageBox(QStringLiteral("Save the change?"),
                                           QStringLiteral("Timecard"), ui::vbYesNoCancel,
                                           ui::vbQuestion, ui::vbDefaultButton2);
        EXPECT_TRUE(driver.finishedInTime());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(role, QAccessible::AlertMessage);
        EXPECT_EQ(name, "Timecard");
        EXPECT_EQ(text, "Save the change?");
    }
}

TEST(HelpWindow, NamesItsPanesAndClosesWithEscape) {
    ASSERT_TRUE(output::HtmlHelp(nullptr, QStringLiteral(ESD_DEMO_HELP_FILE),
                                 output::HelpCommand::DisplayToc, 0));
    output::HelpWindow* window = output::shownHelpWindow();
    ASSERT_NE(window, nullptr);
    open(*window);
    // The page's links are Tab stops of the page; the walk still comes back to the contents.
    EXPECT_EQ(tabWalk(*window), (QStringList{"Contents", "Topic"}));
    press(*window, Qt::Key_Escape);
    EXPECT_EQ(output::shownHelpWindow(), nullptr);
}

TEST(ContextMenu, NamesItselfAndItsEntries) {
    EmpSch_Detail control;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&menuOf(control));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->text(QAccessible::Name), "Time record");
    QStringList entries;
    for (int i = 0; i < menu->childCount(); ++i) {
        if (menu->child(i)->role() == QAccessible::MenuItem) {
            entries << menu->child(i)->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(entries, (QStringList{"Delete", "Add", "Insert Before", "Insert After"}));
}

TEST(Control, NamesItselfAndItsTable) {
    EmpSch_Detail control;
    EXPECT_EQ(accessibleName(&control), "Timecard details");
    QWidget* table = gridOf(control).focusProxy();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(table)->role(), QAccessible::Table);
    EXPECT_EQ(accessibleName(table), "Clock in and out records");
}

// Parts of the windows that Tab does not reach, as a screen reader finds them: the buttons of
// the pickers (reached by their mnemonics, since the keys belong to the field or calendar), the
// calendar's month buttons and the layer the grid puts between the control and its table.
TEST(Parts, SayWhatTheyAreAndHowToReachThem) {
    suite::TimePickerWindow time(suite::TimeEntry(8 * 60), "Clock In Time", "&Delete");
    suite::DatePickerWindow date(QDate(2026, 3, 5), "Date");
    EmpSch_Detail control;
    const auto button = [](QWidget& window, const QString& text) {
        for (auto* candidate : window.findChildren<QAbstractButton*>()) {
            if (candidate->text() == text) {
                return static_cast<QWidget*>(candidate);
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    struct PartCase {
        const char* name;
        QWidget* part;
        QAccessible::Role role;
        QString reads;
        QString shortcut;
    };
    const PartCase cases[] = {
        // The default button: Enter is the key a screen reader gives for it.
        {"TimeOk", button(time, "&OK"), QAccessible::Button, "OK", "Enter"},
        {"TimeCancel", button(time, "&Cancel"), QAccessible::Button, "Cancel", "Alt+C"},
        {"TimeDelete", button(time, "&Delete"), QAccessible::Button, "Delete", "Alt+D"},
        {"DateOk", button(date, "&OK"), QAccessible::Button, "OK", "Alt+O"},
        {"DateCancel", button(date, "&Cancel"), QAccessible::Button, "Cancel", "Alt+C"},
        {"PreviousMonth", date.findChild<QWidget*>("qt_calendar_prevmonth"), QAccessible::Button,
         "Previous month", ""},
        {"NextMonth", date.findChild<QWidget*>("qt_calendar_nextmonth"), QAccessible::Button,
         "Next month", ""},
        {"GridAroundTheTable", &gridOf(control), QAccessible::Client, "Clock in and out records",
         ""},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.part, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.part);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), c.role);
        EXPECT_EQ(face->text(QAccessible::Name), c.reads);
        EXPECT_EQ(face->text(QAccessible::Accelerator), c.shortcut);
    }
}

}  // namespace
}  // namespace esd::test
