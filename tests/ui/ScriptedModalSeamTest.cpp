/*
 * Checks the scripted modal seam that tests install in place of real windows. Message boxes take
 * their answers from a queue or, with none queued, from the default button. A menu triggers the
 * queued entry only if a user could pick it, and a dialog is passed to a queued handler or else
 * rejected. Every box, menu and dialog shown is recorded with what was asked and what came back.
 * The last test checks that installers nest and put back the seam that was current before, which
 * starts as the Qt one.
 */
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/QtModalSeam.h"
#include "tests/support/ScriptedModalSeam.h"

namespace esd::ui {
namespace {

// expected is the answer the default button gives for that button set.
struct UnscriptedAnswerCase {
    const char* name;
    int buttons;
    int defaultButton;
    int expected;
};

class UnscriptedAnswer : public ::testing::TestWithParam<UnscriptedAnswerCase> {};

// With no answer queued the box answers as Enter would: with the default button.
TEST_P(UnscriptedAnswer, IsTheDefaultButtonsAnswer) {
    ScriptedModalSeam seam;
    const auto& c = GetParam();
    // Example: vbYesNo with vbDefaultButton2 picks the second button, No, so vbNo;
    // DefaultBeyondTheSet names a third button that vbOKOnly lacks and still gets vbOK.
    EXPECT_EQ(seam.messageBox("text", "title", c.buttons, vbInformation, c.defaultButton),
              c.expected);
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_EQ(seam.messages()[0].answer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, UnscriptedAnswer,
    ::testing::Values(UnscriptedAnswerCase{"OkOnly", vbOKOnly, vbDefaultButton1, vbOK},
                      UnscriptedAnswerCase{"YesNoFirst", vbYesNo, vbDefaultButton1, vbYes},
                      UnscriptedAnswerCase{"YesNoSecond", vbYesNo, vbDefaultButton2, vbNo},
                      UnscriptedAnswerCase{"YesNoCancelThird", vbYesNoCancel, vbDefaultButton3,
                                           vbCancel},
                      UnscriptedAnswerCase{"DefaultBeyondTheSet", vbOKOnly, vbDefaultButton3, vbOK},
                      UnscriptedAnswerCase{"RetryCancelSecond", vbRetryCancel, vbDefaultButton2,
                                           vbCancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedModalSeam, AnswersInQueueOrderAndRecordsEveryBox) {
    ScriptedModalSeam seam;
    // Two answers for three boxes: the third, with none left, falls back to its default button,
    // which is vbOK for vbOKOnly.
    seam.queueAnswer(vbYes);
    seam.queueAnswer(vbNo);
    EXPECT_EQ(seam.messageBox("First?", "Delete", vbYesNo, vbCritical, vbDefaultButton2), vbYes);
    EXPECT_EQ(seam.messageBox("Second?", "Clocking in", vbYesNo, vbQuestion), vbNo);
    EXPECT_EQ(seam.messageBox("Third", "Delete", vbOKOnly, vbInformation), vbOK);

    ASSERT_EQ(seam.messages().size(), 3u);
    const ShownMessage& first = seam.messages()[0];
    EXPECT_EQ(first.text, "First?");
    EXPECT_EQ(first.title, "Delete");
    EXPECT_EQ(first.buttons, vbYesNo);
    EXPECT_EQ(first.icon, vbCritical);
    EXPECT_EQ(first.defaultButton, vbDefaultButton2);
    EXPECT_EQ(seam.messages()[1].title, "Clocking in");
    EXPECT_EQ(seam.messages()[2].answer, vbOK);
    // Zero confirms both queued answers were used up.
    EXPECT_EQ(seam.unusedAnswers(), 0u);
}

class ScriptedMenu : public ::testing::Test {
protected:
    // Each action records its position in menu.actions(), counted with the separator, so "&Add" is
    // 1 and "Insert &After" is 4.
    ScriptedMenu() {
        for (const char* text : {"&Delete", "&Add", "-", "Insert &Before", "Insert &After"}) {
            QAction* action = std::string(text) == "-" ? menu.addSeparator() : menu.addAction(text);
            const int index = static_cast<int>(menu.actions().size()) - 1;
            QObject::connect(action, &QAction::triggered, [this, index] { triggered.push_back(index); });
        }
    }
    QMenu menu;
    ScriptedModalSeam seam;
    std::vector<int> triggered;
};

TEST_F(ScriptedMenu, ChoosingAnEntryTriggersItAndRecordsTheMenuAsShown) {
    menu.actions().at(3)->setEnabled(false);
    menu.actions().at(4)->setVisible(false);
    // Choice 1 is "&Add"; disabling entry 3 and hiding entry 4 shows that the recorded entries
    // keep those flags.
    seam.queueMenuChoice(1);
    seam.popupMenu(menu, QPoint(10, 20));

    EXPECT_EQ(triggered, std::vector<int>{1});
    ASSERT_EQ(seam.menus().size(), 1u);
    const ShownMenu& shown = seam.menus()[0];
    EXPECT_EQ(shown.chosen, 1);
    EXPECT_EQ(shown.globalPos, QPoint(10, 20));
    // The separator and the hidden entry are recorded too, so all five appear.
    ASSERT_EQ(shown.entries.size(), 5u);
    EXPECT_EQ(shown.entries[0].text, "&Delete");
    EXPECT_EQ(shown.entries[2].text, "-");
    EXPECT_FALSE(shown.entries[3].enabled);
    EXPECT_FALSE(shown.entries[4].visible);
}

struct UnreachableChoice {
    const char* name;
    int index;
};

class ScriptedMenuUnreachable : public ScriptedMenu,
                                public ::testing::WithParamInterface<UnreachableChoice> {};

// A real menu lets nobody pick these, so the scripted one triggers nothing either.
TEST_P(ScriptedMenuUnreachable, TriggersNothing) {
    menu.actions().at(3)->setEnabled(false);
    menu.actions().at(4)->setVisible(false);
    seam.queueMenuChoice(GetParam().index);
    seam.popupMenu(menu, QPoint());
    EXPECT_TRUE(triggered.empty());
    ASSERT_EQ(seam.menus().size(), 1u);
    // chosen stays -1 whenever nothing was triggered, even though an index was queued.
    EXPECT_EQ(seam.menus()[0].chosen, -1);
}

// noMenuChoice is a dismissal; 9 lies past the five entries.
INSTANTIATE_TEST_SUITE_P(Entries, ScriptedMenuUnreachable,
                         ::testing::Values(UnreachableChoice{"Dismissed", noMenuChoice},
                                           UnreachableChoice{"Separator", 2},
                                           UnreachableChoice{"DisabledEntry", 3},
                                           UnreachableChoice{"HiddenEntry", 4},
                                           UnreachableChoice{"PastTheEnd", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedMenu, UnscriptedMenuIsDismissed) {
    // Nothing queued: the menu is dismissed yet still recorded.
    seam.popupMenu(menu, QPoint());
    EXPECT_TRUE(triggered.empty());
    EXPECT_EQ(seam.menus().size(), 1u);
}

TEST(ScriptedModalSeam, DialogHandlerFillsTheDialogAndDecidesTheResult) {
    ScriptedModalSeam seam;
    QDialog dialog;
    dialog.setWindowTitle("Insert");
    // The dialog owns the edit as its Qt parent, so it is not deleted here; the handler reaches it
    // through findChild.
    auto* edit = new QLineEdit(&dialog);
    // Whatever the handler returns is what runDialog reports; here accept() sets the result to
    // Accepted.
    seam.queueDialog([](QDialog& shown) {
        shown.findChild<QLineEdit*>()->setText("09:05 am");
        shown.accept();
        return shown.result();
    });
    EXPECT_EQ(seam.runDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "09:05 am");

    // Nothing scripted: the dialog is cancelled, as closing it would.
    EXPECT_EQ(seam.runDialog(dialog), QDialog::Rejected);
    // One record for each runDialog call, the rejected one included.
    ASSERT_EQ(seam.dialogs().size(), 2u);
    EXPECT_EQ(seam.dialogs()[0].title, "Insert");
    EXPECT_EQ(seam.dialogs()[0].className, "QDialog");
    EXPECT_EQ(seam.dialogs()[1].result, QDialog::Rejected);
}

TEST(ModalSeamInstaller, NestsAndRestoresThePreviousSeam) {
    // Before any installer, current() is the Qt seam; installers restore in reverse order as their
    // scopes end.
    EXPECT_NE(dynamic_cast<QtModalSeam*>(&ModalSeam::current()), nullptr);
    ScriptedModalSeam outer;
    {
        ModalSeamInstaller installOuter(outer);
        EXPECT_EQ(&ModalSeam::current(), &outer);
        ScriptedModalSeam inner;
        {
            ModalSeamInstaller installInner(inner);
            EXPECT_EQ(&ModalSeam::current(), &inner);
        }
        EXPECT_EQ(&ModalSeam::current(), &outer);
    }
    EXPECT_NE(dynamic_cast<QtModalSeam*>(&ModalSeam::current()), nullptr);
}

}  // namespace
}  // namespace esd::ui
