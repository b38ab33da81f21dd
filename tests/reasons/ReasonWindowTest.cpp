// ChooseReason and its window on both engines: the answers without a window, the tabs, the
// endings, the list fills and moving a reason by dragging, driven with real keys and mouse events.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

#include <gmock/gmock.h>

#include "host/IGlobalHelper.h"
#include "output/HelpViewer.h"
#include "output/HelpWindow.h"
#include "output/Win_Help.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/support/ScriptedModalSeam.h"
#include "platform/ui/Twips.h"
#include "platform/values/Error.h"
#include "reasons/ChooseReason.h"
#include "reasons/ReasonListBox.h"
#include "reasons/ZAD_Reason_List.h"
#include "tests/support/ModalDriver.h"
#include "tests/timecard/PracticeFixture.h"

namespace esd::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// reaId starts at -1, so an answer that never arrived cannot be mistaken for the 0 that means "no
// reason". windowShown is set from whether the driver's script ran, that is, whether a dialog
// appeared.
struct Choice {
    std::int32_t reaId = -1;
    QString reaDes;
    bool windowShown = false;
    bool endedInTime = true;
};

// By default the request lists five clock-out types without End of Day, hides Cancel, preselects
// nothing and lets the chooser skip the window.
struct Request {
    QString reaTypes = QStringLiteral("11,3,2,1,4");
    bool cancelVisible = false;
    QString preselectTag;
    bool alwaysShow = false;
    QString prompt;
};

// A dynamic_cast to a reference throws std::bad_cast when the dialog is not a reason window, so a
// wrong dialog fails the test at once.
ZAD_Reason_List& reasonWindow(QWidget& dialog) {
    return dynamic_cast<ZAD_Reason_List&>(dialog);
}

// Takes the first tab bar found under the dialog and dereferences it without a null check.
QTabBar& tabsOf(QWidget& dialog) {
    return *dialog.findChild<QTabBar*>();
}

QStringList tabCaptions(QWidget& dialog) {
    QStringList captions;
    for (int i = 0; i < tabsOf(dialog).count(); ++i) {
        captions << tabsOf(dialog).tabText(i);
    }
    return captions;
}

QStringList entries(const ReasonListBox& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

// The click lands on the centre of the tab's rectangle, so switching tabs goes through the tab
// bar's own mouse handling.
void clickTab(QWidget& dialog, int index) {
    QTabBar& tabs = tabsOf(dialog);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
}

// A pointer move over the list with the left button held, as the window system delivers it.
void dragMoveTo(QWidget& viewport, const QPoint& at) {
    // Built by hand so that button() is NoButton while buttons() still reports the held left
    // button. The list's drag handling sees the same values as with a real pointer move.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport.mapToGlobal(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &move);
}

// Viewport coordinates of the centre of a row. Presses and moves are sent to the viewport, so the
// positions must be in its coordinates.
QPoint lineCentre(ReasonListBox& list, int row) {
    return list.visualItemRect(list.item(row)).center();
}

class ReasonWindowTest : public PracticeFixture {
protected:
    // The clock-out reasons get sequences 1 to 5 in id order, so the window opens with Break,
    // Lunch, Errand, Meeting, Smoke. The services pointer handed to m_igh has an empty owner, so
    // releasing it never deletes the fixture's services.
    ReasonWindowTest() {
        // Five clock-out reasons in display order, one reason of each other category.
        addReason(1, "Break", 11, 1);
        addReason(2, "Lunch", 11, 2);
        addReason(3, "Errand", 11, 3);
        addReason(4, "Meeting", 11, 4);
        addReason(5, "Smoke", 11, 5);
        addReason(6, "Bank", 3, 1);
        addReason(7, "Doctor", 2, 1);
        addReason(8, "Holiday", 1, 1);
        addReason(9, "Client visit", 4, 1);
        addReason(10, "Home", 255, 1);
        // The services slots are shared by every helper; this one holds them for the test.
        m_igh.setGIC(std::shared_ptr<GlobalServices>(std::shared_ptr<void>(), &services()));
    }

    void addReason(std::int32_t id, const char* description, std::int32_t type,
                   std::int32_t sequence) {
        const Variant params[] = {id, description, type, sequence};
        connection().execute(
            "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaDisSeq) VALUES (?, ?, ?, ?)", params);
    }

    // The lambda passed to the driver gets the shown dialog, activates it and then runs the test's
    // script. The description starts as "left over", so each test can see whether ChooseReason
    // overwrote it. The script is captured by reference, which holds only because choose returns
    // before the caller's script goes away.
    static Choice choose(const Request& request, const ModalDriver::Script& script) {
        // The window system activates a window it shows; the offscreen one leaves that to us.
        ModalDriver driver([&script](QWidget& dialog) {
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            script(dialog);
        });
        Choice choice;
        choice.reaDes = QStringLiteral("left over");
        choice.reaId =
            ChooseReason(request.reaTypes, choice.reaDes, request.prompt, request.cancelVisible,
                         request.preselectTag, request.alwaysShow);
        choice.windowShown = driver.scriptRan();
        choice.endedInTime = driver.finishedInTime();
        return choice;
    }

    // The Clock Out reasons as the window lists them when it opens.
    QStringList clockOutList() {
        QStringList shown;
        choose(Request{}, [&shown](QWidget& dialog) {
            shown = entries(reasonWindow(dialog).list());
            dialog.close();
        });
        return shown;
    }

    // Ordering by ReaID makes each position stand for one reason, ids 1 to 5, whatever order the
    // sequences themselves are in.
    std::vector<std::int32_t> storedSequence() {
        auto rows = connection().openRecordset(
            "SELECT ReaDisSeq FROM ReaTable WHERE ReaTyp = 11 ORDER BY ReaID");
        std::vector<std::int32_t> sequence;
        for (; !rows->eof(); rows->moveNext()) {
            sequence.push_back(vb::toLong(rows->value(0)));
        }
        rows->close();
        return sequence;
    }

    IGlobalHelper m_igh;
};

// "2" has only Doctor, so the answer is 7 and Doctor with no window. "21" has no reason, so the
// answer is 0 and an empty text. "2,1" has one reason per type but two in all, so the window
// opens. alwaysShow forces the window even for one reason or none. Closing a shown window answers
// 0 and empty text.
TEST_P(ReasonWindowTest, FewerThanTwoReasonsAnswerWithoutAWindow) {
    struct Case {
        const char* name;
        const char* reaTypes;
        bool alwaysShow;
        bool windowShown;
        std::int32_t reaId;
        const char* reaDes;
    };
    const Case cases[] = {
        {"OneReasonIsTheAnswer", "2", false, false, 7, "Doctor"},
        {"NoReasonIsNoAnswer", "21", false, false, 0, ""},
        {"TwoTypesWithOneReasonEachOpenTheWindow", "2,1", false, true, 0, ""},
        {"AlwaysShowOpensTheWindowForOne", "2", true, true, 0, ""},
        {"AlwaysShowOpensTheWindowForNone", "21", true, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request request;
        request.reaTypes = QString::fromLatin1(c.reaTypes);
        request.alwaysShow = c.alwaysShow;
        const Choice choice = choose(request, [](QWidget& dialog) { dialog.close(); });
        EXPECT_EQ(choice.windowShown, c.windowShown);
        EXPECT_EQ(choice.reaId, c.reaId);
        EXPECT_EQ(choice.reaDes, QString::fromLatin1(c.reaDes));
        EXPECT_TRUE(choice.endedInTime);
    }
}

// A restricted list keeps the order it was given, so "11,3,2,1,4" yields Clock Out, Personal,
// Sick, Vacation, Business. "ALL" uses the standing order with End of Day first, and Clock Out at
// index 1 is selected. Preselect "3" opens Personal at index 4, which shows only Bank. " 2,1 " is
// trimmed, and with no Clock Out tab the first tab stays selected. Preselect "99" matches no tab,
// so the selection stays on Clock Out.
TEST_P(ReasonWindowTest, TabsComeFromTheTypeListAndOpenOnThePreselectedCategory) {
    struct Case {
        const char* name;
        const char* reaTypes;
        const char* preselectTag;
        QStringList captions;
        int selected;
        QStringList listed;
    };
    const QStringList standing = {"&End of Day", "&Clock Out", "&Vacation",
                                  "&Sick",       "&Personal",  "&Business"};
    const QStringList clockOut = {"Break", "Lunch", "Errand", "Meeting", "Smoke"};
    const Case cases[] = {
        {"RestrictedList",
         "11,3,2,1,4",
         "",
         {"&Clock Out", "&Personal", "&Sick", "&Vacation", "&Business"},
         0,
         clockOut},
        {"AllKeepsTheStandingTabs", "ALL", "", standing, 1, clockOut},
        {"AllOpensOnPersonal", "ALL", "3", standing, 4, {"Bank"}},
        {"ListWithoutClockOutStaysOnTheFirst", " 2,1 ", "", {"&Sick", "&Vacation"}, 0, {"Doctor"}},
        {"UnknownPreselectionStays",
         "11,3,2",
         "99",
         {"&Clock Out", "&Personal", "&Sick"},
         0,
         clockOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request request;
        request.reaTypes = QString::fromLatin1(c.reaTypes);
        request.preselectTag = QString::fromLatin1(c.preselectTag);
        request.prompt = QStringLiteral("Why did the employee leave?");
        choose(request, [&c](QWidget& dialog) {
            ZAD_Reason_List& window = reasonWindow(dialog);
            EXPECT_EQ(tabCaptions(dialog), c.captions);
            EXPECT_EQ(window.selectedTab(), c.selected);
            EXPECT_EQ(entries(window.list()), c.listed);
            EXPECT_EQ(window.list().selectedIndex(), 0);
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Please Select a Reason"));
            EXPECT_EQ(window.okTag(), QStringLiteral("CLICK"));
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SelReaLbl"))->text(),
                      QStringLiteral("Why did the employee leave?"));
            dialog.close();
        });
    }
}

// Cancel must sit to the left of OK, and OK must be the default button, so Return triggers it.
TEST_P(ReasonWindowTest, TabToolTipsAndTheLayoutInTwips) {
    // Two categories, whose tabs fit the panel's width in twips.
    Request twoCategories;
    twoCategories.reaTypes = QStringLiteral("11,3");
    choose(twoCategories, [](QWidget& dialog) {
        EXPECT_EQ(tabsOf(dialog).tabToolTip(0), QStringLiteral("Reason Category = Clock Out"));
        EXPECT_EQ(tabsOf(dialog).tabData(1).toString(), QStringLiteral("3"));
        // The window's inner area is the chooser panel: 5145 x 4995 twips.
        EXPECT_EQ(dialog.width(), twips::toPixels(5145, dialog));
        EXPECT_EQ(dialog.height(), twips::toPixels(4995, dialog));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd0"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd1"));
        // OK is placed at 4140, 120 twips with a size of 795 x 405 twips, each value converted
        // through the dialog's own twips-to-pixel scale.
        EXPECT_EQ(ok->geometry(),
                  QRect(twips::toPixels(4140, dialog), twips::toPixels(120, dialog),
                        twips::toPixels(795, dialog), twips::toPixels(405, dialog)));
        EXPECT_LT(cancel->x(), ok->x());
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("SelReaTS"))->height(), 287);
        dialog.close();
    });
}

// The six standing captions are wider than the 5145-twip panel. The window may grow wider to fit
// them, but its height must not change, and the tab bar must not fall back to scroll buttons.
TEST_P(ReasonWindowTest, EveryTabShowsWhenTheCaptionsNeedMoreThanThePanel) {
    Request all;
    all.reaTypes = QStringLiteral("ALL");
    choose(all, [](QWidget& dialog) {
        QTabBar& tabs = tabsOf(dialog);
        ASSERT_EQ(tabs.count(), 6);
        EXPECT_LE(tabs.tabRect(5).right(), tabs.width() - 1) << "the last tab is cut";
        for (auto* scroll : tabs.findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(scroll->isVisible()) << "no tab hides behind a scroll button";
        }
        EXPECT_GE(dialog.width(), twips::toPixels(5145, dialog));
        EXPECT_EQ(dialog.height(), twips::toPixels(4995, dialog));
        // The buttons keep their size and their distance from the right edge.
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd0"));
        EXPECT_EQ(ok->size(), QSize(twips::toPixels(795, dialog), twips::toPixels(405, dialog)));
        // The right margin stays at 5145 - (4140 + 795) = 210 twips. The +1 is needed because
        // QRect::right() is left + width - 1.
        EXPECT_EQ(dialog.width() - ok->geometry().right(),
                  twips::toPixels(5145, dialog) - twips::toPixels(4140 + 795, dialog) + 1);
        dialog.close();
    });
}

// Down moves the selection from Break, row 0, to Lunch, row 1, and Return accepts it, giving id 2.
// The single click selects Meeting on row 3 before the double click chooses it, giving id 4.
TEST_P(ReasonWindowTest, KeysAndDoubleClickChooseAReason) {
    const Choice byKeys = choose(Request{}, [](QWidget& dialog) {
        ModalDriver::press(dialog, Qt::Key_Down);
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(byKeys.reaId, 2);
    EXPECT_EQ(byKeys.reaDes, QStringLiteral("Lunch"));

    const Choice byDoubleClick = choose(Request{}, [](QWidget& dialog) {
        ReasonListBox& list = reasonWindow(dialog).list();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 3));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 3));
    });
    EXPECT_EQ(byDoubleClick.reaId, 4);
    EXPECT_EQ(byDoubleClick.reaDes, QStringLiteral("Meeting"));
}

// Every ending here must answer 0 and replace "left over" with an empty string. With Cancel
// hidden, Esc is ignored and the selection stays on row 0. OK with the selection cleared also
// gives no reason.
TEST_P(ReasonWindowTest, EndingsWithoutAReason) {
    struct Case {
        const char* name;
        bool cancelVisible;
        std::function<void(QWidget&)> script;
    };
    const Case cases[] = {
        {"CancelButton", true,
         [](QWidget& dialog) {
             dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd1"))->click();
         }},
        {"EscWithCancelShown", true,
         [](QWidget& dialog) { ModalDriver::press(dialog, Qt::Key_Escape); }},
        {"EscWithCancelHiddenDoesNothingThenCloseBox", false,
         [](QWidget& dialog) {
             EXPECT_FALSE(
                 dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd1"))->isVisible());
             ModalDriver::press(dialog, Qt::Key_Escape);
             EXPECT_TRUE(dialog.isVisible());
             EXPECT_EQ(reasonWindow(dialog).list().selectedIndex(), 0);
             dialog.close();
         }},
        {"OkAfterTheSelectionWasCleared", false,
         [](QWidget& dialog) {
             reasonWindow(dialog).list().clearSelectedEntry();
             dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd0"))->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request request;
        request.cancelVisible = c.cancelVisible;
        const Choice choice = choose(request, c.script);
        EXPECT_TRUE(choice.windowShown);
        EXPECT_TRUE(choice.endedInTime);
        EXPECT_EQ(choice.reaId, 0);
        EXPECT_EQ(choice.reaDes, QString());
    }
}

// Deactivating the application leaves the dialog open. Activating another modal window of this
// application closes it with no reason. other is hidden afterwards because it outlives the
// chooser.
TEST_P(ReasonWindowTest, AnotherWindowOfTheApplicationEndsTheWindowAnotherApplicationDoesNot) {
    // While the reason window is modal, only another modal window can take the activation.
    QWidget other;
    other.setWindowModality(Qt::ApplicationModal);
    const Choice choice = choose(Request{}, [&other](QWidget& dialog) {
        QApplication::setActiveWindow(nullptr);  // the user switched to another application
        EXPECT_TRUE(dialog.isVisible());
        QApplication::setActiveWindow(&dialog);  // and came back
        other.show();
        QApplication::setActiveWindow(&other);
        EXPECT_FALSE(dialog.isVisible());
    });
    other.hide();
    EXPECT_TRUE(choice.endedInTime);
    EXPECT_EQ(choice.reaId, 0);
}

// The Clock Out tab was loaded when the window opened, so clicking it reads nothing. The first
// click on Personal reads type 3 once, and the repeated click reuses that load. After loading, the
// window must be enabled again, the override cursor removed and focus back on the list.
TEST_P(ReasonWindowTest, EachTabIsReadOnceWhileItStaysLoaded) {
    choose(Request{}, [this](QWidget& dialog) {
        recordStatements();
        clickTab(dialog, 0);  // Clock Out, already loaded
        EXPECT_THAT(sentStatements(), IsEmpty());
        recordStatements();
        clickTab(dialog, 1);
        clickTab(dialog, 1);
        EXPECT_THAT(sentStatements(),
                    ElementsAre("Select * from ReaTable where ReaTyp = 3 order by ReaDisSeq, "
                                "ReaDes;"));
        ZAD_Reason_List& window = reasonWindow(dialog);
        EXPECT_EQ(window.LoadedTypeTag(), QStringLiteral("3"));
        EXPECT_EQ(entries(window.list()), QStringList({"Bank"}));
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(window.list().hasFocus());
        dialog.close();
    });
}

// The press arms the drag. Moving past the threshold clears the armed flag, which shows that the
// drag has started. Break, dropped on Meeting's line, lands just before Meeting once it is taken
// out of row 0. The drop clears the selection, so OK answers no reason. The new order must still
// be stored, as clockOutList shows from a fresh window.
TEST_P(ReasonWindowTest, DraggingTheFirstOfFiveOntoTheFourthLineSavesTheNewOrder) {
    choose(Request{}, [](QWidget& dialog) {
        ReasonListBox& list = reasonWindow(dialog).list();
        QWidget& viewport = *list.viewport();
        const QPoint start = lineCentre(list, 0);
        QTest::mousePress(&viewport, Qt::LeftButton, {}, start);
        EXPECT_TRUE(reasonWindow(dialog).DragArmed());
        dragMoveTo(viewport, lineCentre(list, 3));
        dragMoveTo(viewport, lineCentre(list, 3));
        EXPECT_FALSE(reasonWindow(dialog).DragArmed());
        QTest::mouseRelease(&viewport, Qt::LeftButton, {}, lineCentre(list, 3));
        EXPECT_EQ(entries(list), QStringList({"Lunch", "Errand", "Break", "Meeting", "Smoke"}));
        EXPECT_EQ(list.selectedIndex(), -1);
        // With nothing selected OK gives no reason.
        dialog.findChild<QPushButton*>(QStringLiteral("SelReacmd0"))->click();
    });
    EXPECT_EQ(clockOutList(), QStringList({"Lunch", "Errand", "Break", "Meeting", "Smoke"}));
}

// A move of exactly 45 twips on each axis keeps the drag armed but not started. DragStartY holds
// the press position converted to twips, and releasing leaves the order unchanged. On Personal,
// which lists only Bank, a 60-pixel move cannot reorder anything.
TEST_P(ReasonWindowTest, ADragNeedsMoreThan45TwipsAndTwoEntries) {
    choose(Request{}, [](QWidget& dialog) {
        ReasonListBox& list = reasonWindow(dialog).list();
        QWidget& viewport = *list.viewport();
        const QPoint start = lineCentre(list, 1);
        const int within = twips::toPixels(45, list);
        QTest::mousePress(&viewport, Qt::LeftButton, {}, start);
        dragMoveTo(viewport, start + QPoint(within, within));
        EXPECT_TRUE(reasonWindow(dialog).DragArmed());
        EXPECT_FLOAT_EQ(reasonWindow(dialog).DragStartY(), twips::fromPixels(start.y(), list));
        QTest::mouseRelease(&viewport, Qt::LeftButton, {}, start + QPoint(within, within));
        EXPECT_EQ(entries(list), QStringList({"Break", "Lunch", "Errand", "Meeting", "Smoke"}));
        dialog.close();
    });

    Request personal;
    personal.reaTypes = QStringLiteral("ALL");
    personal.preselectTag = QStringLiteral("3");
    choose(personal, [](QWidget& dialog) {
        ReasonListBox& list = reasonWindow(dialog).list();
        QWidget& viewport = *list.viewport();
        QTest::mousePress(&viewport, Qt::LeftButton, {}, lineCentre(list, 0));
        dragMoveTo(viewport, lineCentre(list, 0) + QPoint(0, 60));
        QTest::mouseRelease(&viewport, Qt::LeftButton, {}, lineCentre(list, 0) + QPoint(0, 60));
        EXPECT_EQ(entries(list), QStringList({"Bank"}));
        dialog.close();
    });
}

// A drop near the bottom of the viewport, below the last line, moves Lunch from row 1 to the end.
TEST_P(ReasonWindowTest, ADropBelowTheLastLineMovesTheEntryToTheEnd) {
    choose(Request{}, [](QWidget& dialog) {
        ReasonListBox& list = reasonWindow(dialog).list();
        QWidget& viewport = *list.viewport();
        QTest::mousePress(&viewport, Qt::LeftButton, {}, lineCentre(list, 1));
        const QPoint belowLast(lineCentre(list, 1).x(), viewport.height() - 2);
        dragMoveTo(viewport, belowLast);
        QTest::mouseRelease(&viewport, Qt::LeftButton, {}, belowLast);
        EXPECT_EQ(entries(list), QStringList({"Break", "Errand", "Meeting", "Smoke", "Lunch"}));
        dialog.close();
    });
}

// The triggers make any update of reason 3 fail on both engines. Saving the dragged order
// therefore fails, and the list returns to the stored order while the window stays open. Matching
// the earlier sequence shows that no row keeps a changed value. The one message carries the
// database's text, the window's title and the critical icon.
TEST_P(ReasonWindowTest, AFailedSaveKeepsTheStoredOrderAndTellsTheUser) {
    // The third reason refuses every change.
    if (GetParam() == Backend::SQLite) {
        connection().execute(
            "CREATE TRIGGER ReaLocked BEFORE UPDATE ON ReaTable WHEN OLD.ReaID = 3 "
            "BEGIN SELECT RAISE(ABORT, 'reason 3 is locked'); END");
    } else {
        connection().execute(
            "CREATE FUNCTION rea_locked() RETURNS trigger AS $$ BEGIN "
            "IF OLD.ReaID = 3 THEN RAISE EXCEPTION 'reason 3 is locked'; END IF; "
            "RETURN NEW; END $$ LANGUAGE plpgsql");
        connection().execute(
            "CREATE TRIGGER ReaLocked BEFORE UPDATE ON ReaTable "
            "FOR EACH ROW EXECUTE FUNCTION rea_locked()");
    }
    const std::vector<std::int32_t> before = storedSequence();
    ui::ScriptedModalSeam seam;
    // The queued handler runs the message dialog with exec(), the way a real modal message would
    // be shown.
    seam.queueDialog([](QDialog& dialog) { return dialog.exec(); });
    const ui::ModalSeamInstaller installSeam(seam);
    choose(Request{}, [](QWidget& dialog) {
        ReasonListBox& list = reasonWindow(dialog).list();
        QWidget& viewport = *list.viewport();
        QTest::mousePress(&viewport, Qt::LeftButton, {}, lineCentre(list, 0));
        dragMoveTo(viewport, lineCentre(list, 3));
        QTest::mouseRelease(&viewport, Qt::LeftButton, {}, lineCentre(list, 3));
        EXPECT_EQ(entries(list), QStringList({"Break", "Lunch", "Errand", "Meeting", "Smoke"}));
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    });
    EXPECT_EQ(storedSequence(), before);
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_THAT(seam.messages()[0].text.toStdString(), ::testing::HasSubstr("reason 3 is locked"));
    EXPECT_EQ(seam.messages()[0].title, QStringLiteral("Please Select a Reason"));
    EXPECT_EQ(seam.messages()[0].icon, ui::vbCritical);
}

// Every child widget carries 3027, the number that WinHelpTest's cases map to /reasons.htm.
TEST_P(ReasonWindowTest, TheWindowAndItsControlsCarryHelpContext3027) {
    choose(Request{}, [](QWidget& dialog) {
        EXPECT_EQ(dialog.property("HelpContextID").toInt(), 3027);
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            EXPECT_EQ(control->property("HelpContextID").toInt(), 3027)
                << control->metaObject()->className();
        }
        dialog.close();
    });
}

// F1 must open the topic for the window's number without closing the chooser. The help file is
// emptied afterwards, so later tests choose it again.
TEST_P(ReasonWindowTest, F1OpensTheWindowsHelpTopicAndTheWindowStaysOpen) {
    Win_Help::SetHelpFile(QStringLiteral(ESD_TEST_HELP_FILE));
    QString topic;
    bool openAfterHelp = false;
    choose(Request{}, [&](QWidget& dialog) {
        ModalDriver::press(dialog, Qt::Key_F1);
        if (output::HelpWindow* help = output::shownHelpWindow()) {
            topic = help->currentTopic();
            help->close();
        }
        openAfterHelp = dialog.isVisible();
        dialog.close();
    });
    Win_Help::SetHelpFile({});
    EXPECT_EQ(topic, QStringLiteral("/reasons.htm"));
    EXPECT_TRUE(openAfterHelp);
}

// With no services the chooser throws ObjectVariableNotSet. The description it was given is still
// emptied rather than left as "left over".
TEST_P(ReasonWindowTest, WithoutHostServicesTheChooserFails) {
    m_igh.setGIC(nullptr);
    QString description = QStringLiteral("left over");
    try {
        ChooseReason(QStringLiteral("ALL"), description, {}, false, {}, false);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errc::ObjectVariableNotSet);
    }
    EXPECT_EQ(description, QString());
}

// Each window test runs once for each backend in AllBackends.
INSTANTIATE_TEST_SUITE_P(Engines, ReasonWindowTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
