// Editing through the view: notification order and arguments, cancels, masks, locks, buttons,
// keys and the mouse, driven with real key and mouse events on the offscreen platform.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/values/Error.h"
#include "platform/grid/VirtualKeys.h"
#include "platform/values/Vb.h"

namespace esd::grid::test {
namespace {

// Runs once for each database backend, with five loaded rows and a log of the edit notifications.
class Editing : public ::testing::TestWithParam<esd::test::Backend>, public GridHarness {
public:
    Editing() : GridHarness(GetParam()) {}

protected:
    void SetUp() override {
        load(5);
        m_grid->setFocus();
        // A receiver sets cancel through the reference; these set it from the flags below, so a
        // test can refuse a start or a change.
        QObject::connect(m_grid.get(), &DataGrid::editStarting,
                         [this](int col, int keyAscii, bool& cancel) {
                             log("editStarting " + std::to_string(col) + " " +
                                 std::to_string(keyAscii));
                             cancel = m_cancelStart;
                         });
        // Logs the old value beside the column's value at that moment, so the log shows the new
        // value is already visible while the change can still be cancelled.
        QObject::connect(m_grid.get(), &DataGrid::valueChanging,
                         [this](int col, const Variant& old, bool& cancel) {
                             log("valueChanging " + std::to_string(col) + " " + vb::toText(old) +
                                 " -> " + vb::toText(m_grid->column(col).value()));
                             cancel = m_cancelChange;
                         });
        QObject::connect(m_grid.get(), &DataGrid::valueChanged,
                         [this](int col) { log("valueChanged " + std::to_string(col)); });
        // Logs the column's text as it stands when the edit ends.
        QObject::connect(m_grid.get(), &DataGrid::editEnded, [this](int col) {
            log("editEnded " + std::to_string(col) + " [" +
                m_grid->column(col).text().toStdString() + "]");
        });
    }
    // Appends one line, in the order the signals arrive.
    void log(std::string entry) { m_log.push_back(std::move(entry)); }
    QWidget* viewport() { return m_grid->view().viewport(); }

    std::vector<std::string> m_log;
    // Read by the editStarting receiver.
    bool m_cancelStart = false;
    // Read by the valueChanging receiver.
    bool m_cancelChange = false;
};

TEST_P(Editing, TypingIntoAPlainCellRaisesTheEditNotificationsInOrder) {
    m_grid->setCurrentRow(1);
    m_grid->setCurrentColumn(1);  // Name, "row 2"
    // The first key opens the editor and becomes its first character; 88 in the log is the
    // character code of 'X'.
    QTest::keyClicks(&m_grid->view(), "X");
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "yz");
    pressEnterIn(editor());

    EXPECT_EQ(m_log, (std::vector<std::string>{"editStarting 1 88", "valueChanging 1 row 2 -> Xyz",
                                                "valueChanged 1", "editEnded 1 [Xyz]"}));
    EXPECT_TRUE(m_grid->dataChanged());
    m_grid->setCurrentRow(0);
    // The edit reaches the database only when the row is left; row index 1 is RowID 2.
    EXPECT_EQ(vb::toText(stored(2, "Name")), "Xyz");
}

TEST_P(Editing, CancelledChangeKeepsTheOldValueAndRaisesNoValueChanged) {
    m_cancelChange = true;
    m_grid->setCurrentColumn(1);
    // F2 opens the editor without a typed character, so editStarting reports key 0.
    QTest::keyClick(&m_grid->view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->setText("other");
    pressEnterIn(editor());

    // A cancelled change still ends the edit with the editor's text, but raises no valueChanged
    // and keeps "row 1" in the cell.
    EXPECT_EQ(m_log, (std::vector<std::string>{"editStarting 1 0",
                                                "valueChanging 1 row 1 -> other",
                                                "editEnded 1 [other]"}));
    EXPECT_FALSE(m_grid->dataChanged());
    EXPECT_EQ(m_grid->model().displayText(0, 1), "row 1");
}

TEST_P(Editing, UnchangedEditRaisesOnlyStartAndEnd) {
    m_grid->setCurrentColumn(1);
    QTest::keyClick(&m_grid->view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    pressEnterIn(editor());
    // Nothing was changed, so no valueChanging or valueChanged is raised.
    EXPECT_EQ(m_log, (std::vector<std::string>{"editStarting 1 0", "editEnded 1 [row 1]"}));
}

TEST_P(Editing, CancelledStartAndLockedColumnsOpenNoEditor) {
    m_grid->setCurrentColumn(1);
    m_cancelStart = true;
    QTest::keyClicks(&m_grid->view(), "a");
    EXPECT_EQ(editor(), nullptr);
    // A cancelled start is still reported, once, with the key 'a' (97).
    EXPECT_EQ(m_log, (std::vector<std::string>{"editStarting 1 97"}));

    m_cancelStart = false;
    m_log.clear();
    // A locked column refuses typing and double-click alike, before any notification.
    m_grid->column(1).setLocked(true);
    QTest::keyClicks(&m_grid->view(), "a");
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(m_log.empty());
}

struct MaskCase {
    const char* name;
    const char* mask;
    // The display format set with the mask.
    const char* format;  // as the control pairs it with the mask
    int column;
    // Typed after the editor is emptied; empty means nothing is typed.
    const char* typed;  // after clearing the editor
    const char* trimmedText;
};

// Crosses every backend with every mask case.
class EditMasks : public ::testing::TestWithParam<std::tuple<esd::test::Backend, MaskCase>>,
                  public GridHarness {
public:
    EditMasks() : GridHarness(std::get<0>(GetParam())) {}

protected:
    void SetUp() override { load(3); }
    const MaskCase& maskCase() const { return std::get<1>(GetParam()); }
};

// The texts the receiver of editEnded checks: an emptied date or time editor reads like the
// classic grid's empty masks.
TEST_P(EditMasks, EditTextKeepsTheMaskLiterals) {
    const MaskCase& c = maskCase();
    m_grid->column(c.column).setEditMask(c.mask);
    m_grid->column(c.column).setNumberFormat(c.format);
    m_grid->setCurrentColumn(c.column);
    QTest::keyClick(&m_grid->view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Delete);
    QTest::keyClicks(editor(), c.typed);
    pressEnterIn(editor());
    // Compares the trimmed text, so the blanks of empty mask positions do not count.
    EXPECT_EQ(QString::fromStdString(vb::trim(m_grid->column(c.column).text().toStdString())),
              c.trimmedText);
}

// An emptied date editor keeps its two slashes and an emptied time editor keeps its colon and M;
// typed digits fill the positions between the literals.
INSTANTIATE_TEST_SUITE_P(
    Masks, EditMasks,
    ::testing::Combine(esd::test::AllBackends,
                       ::testing::Values(MaskCase{"EmptyDate", "Date Mask", "mm/dd/yyyy", 3, "", "/  /"},
                                         MaskCase{"TypedDate", "Date Mask", "mm/dd/yyyy", 3, "12062026",
                                                  "12/06/2026"},
                                         MaskCase{"EmptyTime", "##\\:##\\ >@M", "HH:MM AM/PM", 4, "", ":    M"},
                                         MaskCase{"TypedTime", "##\\:##\\ >@M", "HH:MM AM/PM", 4, "0905p",
                                                  "09:05 PM"})),
    [](const auto& info) {
        // The name joins the backend's name and the case's name.
        return esd::test::BackendName()({std::get<0>(info.param), info.index}) + "_" +
               std::get<1>(info.param).name;
    });

TEST_P(Editing, TextThatIsNoDateStaysPendingUntilReset) {
    m_grid->column(3).setEditMask("Date Mask");
    m_grid->setCurrentColumn(3);
    const Variant before = m_grid->column(3).value();
    QTest::keyClick(&m_grid->view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), "13452004");
    pressEnterIn(editor());

    // Month 13, day 45 is no date, so the text is kept as typed instead of becoming a value.
    EXPECT_EQ(m_grid->column(3).text(), "13/45/2004");
    EXPECT_TRUE(m_grid->dataChanged());
    EXPECT_EQ(m_grid->model().displayText(0, 3), "13/45/2004");
    m_grid->resetDataChanged();
    EXPECT_FALSE(m_grid->dataChanged());
    // Resetting the changed flag gives back the value from before the edit.
    EXPECT_EQ(m_grid->column(3).value(), before);
    EXPECT_EQ(m_grid->column(3).text(), "13/45/2004") << "the edit text outlives the reset";
}

TEST_P(Editing, DropDownValueListStoresTheChosenEntrysValue) {
    GridColumn& reason = m_grid->column(5);
    reason.valueList().setTranslate(true);
    reason.valueList().setPresentation(ValueListPresentation::SortedComboBox);
    reason.valueList().add({Variant(std::int32_t{0}), "Regular"});
    reason.valueList().add({Variant(std::int32_t{2}), "Lunch"});
    reason.valueList().add({Variant(std::int32_t{1}), "Break"});
    // The current row is row 0, RowID 1, whose Reason 1 % 3 = 1 maps to "Break".
    m_grid->setCurrentColumn(5);  // row 1 holds 1 % 3 = 1
    QTest::keyClick(&m_grid->view(), Qt::Key_F2);
    auto* combo = m_grid->view().findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The sorted presentation orders the entries by text, Break, Lunch, Regular, not by value.
    EXPECT_EQ(combo->itemText(0), "Break");
    EXPECT_EQ(combo->itemText(2), "Regular");
    EXPECT_EQ(combo->currentText(), "Break");
    combo->setCurrentIndex(1);  // "Lunch"
    pressEnterIn(combo);
    // The chosen entry's value, 2, is stored, and the cell shows its text.
    EXPECT_EQ(vb::toLong(reason.value()), 2);
    EXPECT_EQ(m_grid->model().displayText(0, 5), "Lunch");
}

TEST_P(Editing, CellButtonOfADropDownColumnDropsTheListDown) {
    GridColumn& reason = m_grid->column(5);
    reason.valueList().setTranslate(true);
    reason.valueList().setPresentation(ValueListPresentation::SortedComboBox);
    reason.valueList().add({Variant(std::int32_t{0}), "Regular"});
    reason.valueList().add({Variant(std::int32_t{2}), "Lunch"});
    reason.setButton(true);
    QSignalSpy buttons(m_grid.get(), &DataGrid::cellButtonClick);
    const QRect cell = m_grid->view().visualRect(m_grid->model().index(2, 5));
    // Clicks 3 pixels inside the cell's right edge, where the cell button is.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));

    auto* combo = m_grid->view().findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible()) << "the list is dropped down";
    // On a value-list column the button starts an edit (key 0) and drops the list instead of
    // raising cellButtonClick.
    EXPECT_EQ(m_log, (std::vector<std::string>{"editStarting 5 0"}));
    EXPECT_EQ(buttons.count(), 0);
    EXPECT_EQ(m_grid->currentRow(), 2);

    // Choosing an entry ends the edit with it.
    combo->view()->setCurrentIndex(combo->model()->index(combo->findText("Lunch"), 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // Lets the queued handling of the chosen entry finish before the value is checked.
    QApplication::processEvents();
    EXPECT_EQ(vb::toLong(reason.value()), 2);
    EXPECT_EQ(m_log.back(), "editEnded 5 [Lunch]");
}

TEST_P(Editing, CellButtonOfALockedDropDownColumnOpensNothing) {
    GridColumn& reason = m_grid->column(5);
    reason.valueList().setPresentation(ValueListPresentation::SortedComboBox);
    reason.valueList().add({Variant(std::int32_t{0}), "Regular"});
    reason.setButton(true);
    // Locked, the value-list column's button opens no list and starts no edit.
    reason.setLocked(true);
    const QRect cell = m_grid->view().visualRect(m_grid->model().index(2, 5));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    EXPECT_EQ(m_grid->view().findChild<QComboBox*>(), nullptr);
    EXPECT_TRUE(m_log.empty());
}

TEST_P(Editing, CellButtonClickMakesTheCellCurrentAndIsReported) {
    m_grid->column(4).setButton(true);
    // A locked column with a button still reports the button press.
    m_grid->column(4).setLocked(true);
    QSignalSpy buttons(m_grid.get(), &DataGrid::cellButtonClick);
    const QRect cell = m_grid->view().visualRect(m_grid->model().index(2, 4));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    ASSERT_EQ(buttons.count(), 1);
    EXPECT_EQ(buttons.at(0).at(0).toInt(), 4);
    EXPECT_EQ(m_grid->currentRow(), 2);
    EXPECT_EQ(m_grid->currentColumn(), 4);

    // The cell's text area is no button.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
    EXPECT_EQ(buttons.count(), 1);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The code the keyDown receiver gets, as the cases list it.
    int keyCode;
    // A sum of modifier bits: Shift alone gives 1, Ctrl with Alt gives 6.
    int shift;
};

class KeyCodes : public ::testing::TestWithParam<std::tuple<esd::test::Backend, KeyCase>>,
                 public GridHarness {
public:
    KeyCodes() : GridHarness(std::get<0>(GetParam())) {}
};

// The receiver zeroes every code it sees, so no key reaches the grid.
TEST_P(KeyCodes, KeyDownCarriesTheClassicCodeAndCanSwallowTheKey) {
    load(3);
    const KeyCase& c = std::get<1>(GetParam());
    m_grid->setCurrentColumn(1);
    std::vector<std::pair<int, int>> seen;
    QObject::connect(m_grid.get(), &DataGrid::keyDown, [&](int& keyCode, int shift) {
        seen.emplace_back(keyCode, shift);
        keyCode = 0;
    });
    QSignalSpy starts(m_grid.get(), &DataGrid::editStarting);
    QTest::keyClick(&m_grid->view(), c.key, c.modifiers);
    // Modifier keys go down first and are reported too, as the classic grid did.
    ASSERT_FALSE(seen.empty());
    // Only the last report is the key itself; modifier reports come before it.
    EXPECT_EQ(seen.back(), std::make_pair(c.keyCode, c.shift));
    EXPECT_EQ(starts.count(), 0) << "a swallowed key starts no edit";
    EXPECT_EQ(m_grid->currentRow(), 0) << "a swallowed arrow moves nothing";
}

// The 7 on the keypad reports 103 where the top-row 7 reports 55, and a shifted A reports 65 with
// shift 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodes,
    ::testing::Combine(
        esd::test::AllBackends,
        ::testing::Values(KeyCase{"Digit7", Qt::Key_7, Qt::NoModifier, 55, 0},
                          KeyCase{"Keypad7", Qt::Key_7, Qt::KeypadModifier, 103, 0},
                          KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, vbKeyDelete, 0},
                          KeyCase{"ArrowDown", Qt::Key_Down, Qt::NoModifier, vbKeyDown, 0},
                          KeyCase{"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, 65, 1},
                          KeyCase{"CtrlAltHome", Qt::Key_Home,
                                  Qt::ControlModifier | Qt::AltModifier, 36, 6})),
    [](const auto& info) {
        // The name joins the backend's name and the case's name.
        return esd::test::BackendName()({std::get<0>(info.param), info.index}) + "_" +
               std::get<1>(info.param).name;
    });

TEST_P(Editing, KeyPressCanSwallowACharacterBeforeItStartsAnEdit) {
    m_grid->setCurrentColumn(1);
    // Setting the character to 0 in keyPress swallows it before an edit can start.
    QObject::connect(m_grid.get(), &DataGrid::keyPress, [](int& keyAscii) { keyAscii = 0; });
    QTest::keyClicks(&m_grid->view(), "q");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(m_log.empty());
}

TEST_P(Editing, RightClickReportsMouseUpWithoutMovingOrSelecting) {
    std::vector<std::tuple<int, int, double, double>> ups;
    QObject::connect(m_grid.get(), &DataGrid::mouseUp, [&](int button, int shift, double x, double y) {
        ups.emplace_back(button, shift, x, y);
    });
    QSignalSpy clicks(m_grid.get(), &DataGrid::click);
    // The centre of the cell at row 3, column 2, in viewport coordinates.
    const QPoint inViewport = cellCentre(3, 2);
    QTest::mouseClick(viewport(), Qt::RightButton, Qt::ShiftModifier, inViewport);
    ASSERT_EQ(ups.size(), 1u);
    const auto [button, shift, x, y] = ups[0];
    // The right button reports 2, and Shift reports 1.
    EXPECT_EQ(button, 2);
    EXPECT_EQ(shift, 1);
    // The reported coordinates map back to the clicked cell through the grid's own hit tests.
    EXPECT_EQ(m_grid->rowAtY(y), 3);
    EXPECT_EQ(m_grid->columnAtX(x), 2);
    EXPECT_EQ(m_grid->currentRow(), 0);
    EXPECT_TRUE(m_grid->selectedBookmarks().isEmpty());
    EXPECT_EQ(clicks.count(), 0);

    // A left click on the same point raises click and makes row 3 current.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, inViewport);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(m_grid->currentRow(), 3);
}

TEST_P(Editing, ScrollingIsReportedWithTheNewTopRow) {
    // Sizes the grid to show about two rows below the headers, so row 4 is off screen and
    // scrolling to it moves the top.
    m_grid->resize(300, m_grid->rowTop(0) + 2 * m_grid->rowHeight() + 4);
    QSignalSpy scrolled(m_grid.get(), &DataGrid::scrolled);
    m_grid->view().scrollTo(m_grid->model().index(4, 0), QAbstractItemView::PositionAtTop);
    ASSERT_GE(scrolled.count(), 1);
    // The last report carries the new top row, which is past row 0.
    EXPECT_GT(scrolled.last().at(0).toInt(), 0);
}

// One instance of each test for every backend, named by the backend.
INSTANTIATE_TEST_SUITE_P(Engines, Editing, esd::test::AllBackends, esd::test::BackendName());

}  // namespace
}  // namespace esd::grid::test
