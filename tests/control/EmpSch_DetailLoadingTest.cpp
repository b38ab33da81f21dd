// Loading, reason lists, column layout and row colouring of the control on a real practice
// database, SQLite and PostgreSQL alike.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/RecordLoader.h"
#include "control/RowStyler.h"
#include "control/StyleSettings.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/ui/ModalSeam.h"
#include "tests/support/ScriptedModalSeam.h"
#include "platform/values/Error.h"
#include "tests/control/ControlPractice.h"
#include "tests/support/ControlParts.h"
#include "tests/support/ErrorNumber.h"

namespace esd::test {
namespace {

using esd::test::errorNumberOf;

// Parameterised tests run the control against each backend in AllBackends. Setting Sql opens a
// recordset bound to the grid and rebuilds the Columns descriptors. RefreshRecord can reopen the
// reason lists and lays the columns out through UpdateCols. The row styler answers the grid's
// style callbacks from a chosen index field. ControlLoading and ControlStyling share the
// ControlPractice fixture, while ReleasedControl builds a second control that its tests destroy.
// Order matters: loadAndDescribe comes before RefreshRecord, and recordStatements comes before the
// call whose statements are compared. The helper here walks a reason recordset from its first row
// and collects each ReaID, returning an empty set for an empty recordset.
std::set<std::int32_t> reaIdsOf(data::Recordset& reasons) {
    std::set<std::int32_t> ids;
    if (!reasons.isEmpty()) {
        for (reasons.moveFirst(); !reasons.eof(); reasons.moveNext()) {
            ids.insert(vb::toLong(reasons.value("ReaID")));
        }
    }
    return ids;
}

using ControlLoading = ControlPractice;

// Columns is indexed both by key and by 1-based position, so ITEM(key) == ITEM(i + 1) proves the
// seven descriptors follow the select list. A zero ColType, no button and visible are what a fresh
// load gives.
TEST_P(ControlLoading, SqlLoadsTheRowsAndDescribesEveryGridColumn) {
    control.setSql(daySql(Pid));
    EXPECT_EQ(control.Sql(), daySql(Pid));
    EXPECT_EQ(gridOf(control).rowCount(), DayRows);
    const auto cols = control.Columns();
    ASSERT_NE(cols, nullptr);
    ASSERT_EQ(cols->Count(), 7);
    const char* keys[] = {"Date", "Clock In", "Clock Out", "In Reason", "Out Reason", "TimID",
                          "PID"};
    for (int i = 0; i < 7; ++i) {
        const auto descriptor = cols->ITEM(keys[i]);
        ASSERT_NE(descriptor, nullptr) << keys[i];
        EXPECT_EQ(descriptor, cols->ITEM(i + 1)) << keys[i];
        EXPECT_EQ(descriptor->ColType(), 0);
        EXPECT_FALSE(descriptor->Button());
        EXPECT_TRUE(descriptor->Visible());
        EXPECT_GT(descriptor->Width(), 0.0F) << "the grid's width, in twips";
    }
    EXPECT_EQ(cols->ITEM(1)->Value(), Variant(day())) << "the current row's value";
    EXPECT_EQ(cols->ITEM("Clock In")->Key(), "Clock In") << "aliases keep their case";
}

// Grid captions and Columns' keys are what a host reads and looks columns up by: every engine
// names a column the statement does not spell (*) or spells in another case as its table does.
TEST_P(ControlLoading, CaptionsAndKeysAreTheTablesSpellingOnEveryEngine) {
    // names holds both the expected grid captions and the expected Columns keys, in grid column
    // order.
    struct Case {
        const char* name;
        std::string sql;
        std::vector<std::string> names;
    };
    // Each statement is restricted to the practice person so the grid loads the same rows on every
    // engine.
    const std::string person = " WHERE TimPid = " + std::to_string(Pid);
    const Case cases[] = {
        {"Star", "SELECT * FROM TimTable" + person,
         {"TimID", "TimPid", "TimInDat", "TimInTim", "TimOutDat", "TimOutTim", "TimInReaIdx",
          "TimOutReaIdx", "TimRecSeq", "TimTyp", "OffLocID"}},
        {"TableStarAndAnotherTable",
         "SELECT p.pLasNam, t.* FROM TimTable t INNER JOIN PaTable p ON p.PID = t.TimPid" + person,
         {"pLasNam", "TimID", "TimPid", "TimInDat", "TimInTim", "TimOutDat", "TimOutTim",
          "TimInReaIdx", "TimOutReaIdx", "TimRecSeq", "TimTyp", "OffLocID"}},
        {"WrittenInAnotherCase",
         "SELECT timid, TIMINDAT AS [Date], timoutreaidx FROM TimTable" + person,
         {"TimID", "Date", "TimOutReaIdx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.setSql(QString::fromStdString(c.sql));
        std::vector<std::string> captions;
        std::vector<std::string> keys;
        // Grid columns count from 0 and Columns positions from 1, hence column + 1.
        for (int column = 0; column < gridOf(control).columnCount(); ++column) {
            captions.push_back(gridOf(control).column(column).caption().toStdString());
            keys.push_back(control.Columns()->ITEM(column + 1)->Key().toStdString());
        }
        EXPECT_EQ(captions, c.names);
        EXPECT_EQ(keys, c.names);
    }
}

TEST_P(ControlLoading, EmptyResultStillDescribesTheColumns) {
    // Pid + 1 selects no rows, yet the seven descriptors still come from the statement's fields.
    control.setSql(daySql(Pid + 1));
    EXPECT_EQ(gridOf(control).rowCount(), 0);
    EXPECT_EQ(control.Columns()->Count(), 7);
}

// loadAndDescribe gives the descriptors host types. Repeating the identical Sql still opens a new
// recordset (the pointer differs) and rebuilds the descriptors, so ITEM(2) is back to type 0.
TEST_P(ControlLoading, SameSqlTwiceOpensAfreshAndForgetsTheHostsTypes) {
    loadAndDescribe();
    const auto firstRecordset = gridRowsOf(control);
    control.setSql(daySql(Pid));
    EXPECT_NE(gridRowsOf(control), firstRecordset);
    EXPECT_EQ(control.Columns()->Count(), 7);
    EXPECT_EQ(control.Columns()->ITEM(2)->ColType(), 0);
}

// The ctTime mark tells whether the descriptors were rebuilt. After the failure the Sql text and
// descriptors stay, but the grid is unbound.
TEST_P(ControlLoading, FailedSqlReachesTheHostAndKeepsTextAndColumns) {
    control.setSql(daySql(Pid));
    control.Columns()->ITEM(2)->setColType(ctTime);
    EXPECT_THROW(control.setSql("SELECT NoSuchColumn FROM NoSuchTable"), Error);
    EXPECT_EQ(control.Sql(), daySql(Pid));
    EXPECT_EQ(control.Columns()->ITEM(2)->ColType(), ctTime) << "not rebuilt";
    EXPECT_EQ(gridRowsOf(control), nullptr);
    EXPECT_EQ(gridOf(control).rowCount(), 0) << "no closed recordset stays bound";

    control.setSql(daySql(Pid));
    EXPECT_EQ(gridOf(control).rowCount(), DayRows) << "a valid Sql recovers";
}

TEST_P(ControlLoading, UnwritableChangeOfTheOldRowsDoesNotFailTheNextSql) {
    // The scripted seam, installed for this scope, collects the messages the control shows so the
    // test can read them.
    ui::ScriptedModalSeam seam;
    ui::ModalSeamInstaller installed(seam);
    control.setSql(daySql(Pid));
    const auto rows = gridRowsOf(control);
    rows->setCurrentRow(0);
    const std::int32_t timId = vb::toLong(rows->value("TimID"));
    // The change stays pending in the recordset; nothing is written yet.
    rows->setValue("Out Reason", Variant(std::int32_t{51}));
    // Another workstation changes the same record first: the pending change now conflicts.
    otherWorkstation()->execute("UPDATE TimTable SET TimOutReaIdx = 255 WHERE TimID = " +
                                std::to_string(timId));
    // Reloading must swallow the conflicting write and report it, then show the stored 255 rather
    // than the pending 51.
    EXPECT_NO_THROW(control.setSql(daySql(Pid)));
    EXPECT_EQ(gridOf(control).rowCount(), DayRows);
    EXPECT_EQ(vb::toLong(gridRowsOf(control)->value("Out Reason")), 255);
    ASSERT_EQ(seam.messages().size(), 1u) << "the user is told the change was not saved";
    EXPECT_TRUE(seam.messages()[0].text.startsWith(
        QStringLiteral("Time record %1's change was not saved: ").arg(timId)))
        << seam.messages()[0].text.toStdString();
}

// A control of its own, released by the test, whose first row holds an unwritten change of its
// out reason to 51.
class ReleasedControl : public ControlPractice {
protected:
    // The aliasing constructor with an empty owner makes a non-owning shared_ptr, so the control
    // never deletes the fixture's services object.
    ReleasedControl() {
        released->IGH()->setGIC(
            std::shared_ptr<GlobalServices>(std::shared_ptr<void>(), &services()));
        released->setSql(daySql(Pid));
        const auto rows = released->findChild<grid::DataGrid*>()->dataSource();
        rows->setCurrentRow(0);
        timId = vb::toLong(rows->value("TimID"));
        // The first row now holds an unwritten out-reason change to 51, which destruction must
        // either write or report.
        rows->setValue("Out Reason", Variant(std::int32_t{51}));
    }

    // Reads through the other workstation's connection, so it sees only what was committed, not
    // the control's pending buffer.
    std::int32_t storedOutReason() {
        return vb::toLong(otherWorkstation()
                              ->openRecordset("SELECT TimOutReaIdx FROM TimTable WHERE TimID = " +
                                              std::to_string(timId))
                              ->value(0));
    }

    // Held by unique_ptr so each test can destroy the control at a moment it chooses with reset().
    std::unique_ptr<EmpSch_Detail> released = std::make_unique<EmpSch_Detail>();
    std::int32_t timId = 0;
};

// The conflict is committed before destruction, so writing the pending 51 must fail.
TEST_P(ReleasedControl, UnwritableChangeIsNamedAfterTheControlIsGone) {
    ui::ScriptedModalSeam seam;
    ui::ModalSeamInstaller installed(seam);
    otherWorkstation()->execute("UPDATE TimTable SET TimOutReaIdx = 255 WHERE TimID = " +
                                std::to_string(timId));

    EXPECT_NO_THROW(released.reset());
    // The report is deferred; processing the event queue is what delivers it to the seam.
    EXPECT_TRUE(seam.messages().empty()) << "no window runs inside the destructor";
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.messages().size(), 1u) << "the user is told the change was not saved";
    EXPECT_TRUE(seam.messages()[0].text.startsWith(
        QStringLiteral("Time record %1's change was not saved: ").arg(timId)))
        << seam.messages()[0].text.toStdString();
    EXPECT_EQ(seam.messages()[0].title, QStringLiteral("Schedule Details"));
    EXPECT_EQ(storedOutReason(), 255) << "the other workstation's value stands";
}

// Without a conflicting change, destroying the control writes the pending 51.
TEST_P(ReleasedControl, PendingChangeIsWritten) {
    released.reset();
    EXPECT_EQ(storedOutReason(), 51);
}

TEST_P(ControlLoading, RefreshRecordSendsTheReasonStatementsExactly) {
    control.setSql(daySql(Pid));
    // Recording starts after setSql, so only the statements of RefreshRecord(true) are compared,
    // in text and in order.
    recordStatements();
    control.RefreshRecord(true);
    const std::vector<std::string> expected = {
        "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE "
        "((ReaTable.ReaCat)='InReason');",
        "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE (ReaTable.ReaTyp in "
        "(1,2,3,4,11,255));"};
    EXPECT_EQ(sentStatements(), expected);
}

// The control's loader on a grid of its own.
struct LoaderParts {
    grid::DataGrid grid;
    StyleSettings style;
    // styler and loader are built from grid and style, so they must stay declared after them,
    // since members are constructed in declaration order.
    RowStyler styler{grid, style};
    RecordLoader loader{grid, styler};
};

TEST_P(ControlLoading, ReasonListsSelectByCategoryAndByType) {
    LoaderParts parts;
    parts.loader.openReasonLists(services());
    // Reason 3 is in both lists: one list is chosen by category and the other by type.
    EXPECT_EQ(reaIdsOf(*parts.loader.InReasonRecordset()), (std::set<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(reaIdsOf(*parts.loader.ReasonTypeRecordset()),
              (std::set<std::int32_t>{3, 41, 51, 255}));
}

TEST_P(ControlLoading, ReasonListsThatCannotOpenAreLeftEmpty) {
    LoaderParts parts;
    connection().execute("DROP TABLE ReaTable");
    // The failure leaves both lists null rather than one open and one missing.
    EXPECT_THROW(parts.loader.openReasonLists(services()), Error);
    EXPECT_EQ(parts.loader.InReasonRecordset(), nullptr);
    EXPECT_EQ(parts.loader.ReasonTypeRecordset(), nullptr);
}

// What UpdateCols makes of each descriptor loadAndDescribe() sets.
struct LayoutCase {
    const char* name;
    // A 0-based grid column; zeroWidth means width() == 0.
    int column;
    bool button;
    bool locked;
    const char* numberFormat;
    const char* editMask;
    bool visible;
    bool allowSizing;
    bool zeroWidth;
};

TEST_P(ControlLoading, UpdateColsAppliesEachKind) {
    loadAndDescribe();
    control.RefreshRecord();
    // Columns 5 and 6 are TimID and PID, which loadAndDescribe gives a negative and a zero width.
    const LayoutCase cases[] = {
        {"UnlockedDateHasButtonAndMask", 0, true, false, "mm/dd/yyyy", "Date Mask", true, true,
         false},
        {"UnlockedTimeHasButtonButIsLocked", 1, true, true, "HH:MM AM/PM", "##\\:##\\ >@M", true,
         true, false},
        {"LockedTimeHasNoButton", 2, false, true, "HH:MM AM/PM", "##\\:##\\ >@M", true, true,
         false},
        {"InReasonHasButton", 3, true, false, "", "", true, true, false},
        {"OutReasonHasButton", 4, true, false, "", "", true, true, false},
        {"NegativeWidthHidesAndFixes", 5, false, false, "", "", false, false, true},
        {"ZeroWidthStaysVisibleButFixed", 6, false, false, "", "", true, false, true},
    };
    const grid::DataGrid& grid = gridOf(control);
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const grid::GridColumn& column = grid.column(c.column);
        EXPECT_EQ(column.caption(), control.Columns()->ITEM(c.column + 1)->Key());
        EXPECT_EQ(column.headingAlignment(), grid::Alignment::Center);
        EXPECT_EQ(column.button(), c.button);
        EXPECT_EQ(column.isLocked(), c.locked);
        EXPECT_EQ(column.numberFormat(), c.numberFormat);
        EXPECT_EQ(column.editMask(), c.editMask);
        EXPECT_EQ(column.isVisible(), c.visible);
        EXPECT_EQ(column.allowSizing(), c.allowSizing);
        EXPECT_EQ(column.width() == 0, c.zeroWidth);
    }
    // ITEM(6) is the descriptor of grid column 5 (TimID), whose negative width also hides the
    // descriptor.
    EXPECT_FALSE(control.Columns()->ITEM(6)->Visible()) << "the descriptor itself is hidden";
    // The grid holds its fields only after the whole layout ran.
    EXPECT_TRUE(grid.isHoldingFields());
}

TEST_P(ControlLoading, LockedDateAndReasonColumnsShowNoButtonAndStayLocked) {
    loadAndDescribe();
    // Descriptor positions 1, 4 and 5 (Date, In Reason, Out Reason) are grid columns 0, 3 and 4.
    for (const std::int32_t position : {1, 4, 5}) {
        control.Columns()->ITEM(position)->setLocked(true);
    }
    control.RefreshRecord();
    struct LockedCase {
        const char* name;
        int column;
        const char* numberFormat;
        const char* editMask;
    };
    const LockedCase cases[] = {
        {"LockedDateKeepsFormatAndMask", 0, "mm/dd/yyyy", "Date Mask"},
        {"LockedInReason", 3, "", ""},
        {"LockedOutReason", 4, "", ""},
    };
    const grid::DataGrid& grid = gridOf(control);
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const grid::GridColumn& column = grid.column(c.column);
        EXPECT_FALSE(column.button());
        EXPECT_TRUE(column.isLocked());
        EXPECT_EQ(column.numberFormat(), c.numberFormat);
        EXPECT_EQ(column.editMask(), c.editMask);
    }
    // Locking removes the button but the reason index still shows as its text; row 3's out-reason
    // 0 shows empty.
    EXPECT_EQ(grid.model().displayText(0, 3), "Start of Day") << "locked reasons still translate";
    EXPECT_EQ(grid.model().displayText(3, 4), "");
}

TEST_P(ControlLoading, ReasonCellsShowTheReasonTexts) {
    loadAndDescribe();
    control.RefreshRecord();
    // displayText takes (row, column); reason columns show the reason text for each stored index.
    const grid::RecordsetModel& model = gridOf(control).model();
    EXPECT_EQ(model.displayText(0, 3), "Start of Day");
    EXPECT_EQ(model.displayText(2, 3), "Regular Working Hour") << "in-reason 0";
    EXPECT_EQ(model.displayText(0, 4), "Lunch");
    EXPECT_EQ(model.displayText(1, 4), "End of Day");
    // An out-reason of 0 shows empty, whereas an in-reason of 0 has a text of its own.
    EXPECT_EQ(model.displayText(3, 4), "") << "out-reason 0";
    EXPECT_EQ(model.displayText(0, 1), "08:00 AM");
    EXPECT_EQ(model.displayText(0, 0), "03/05/2026");
}

TEST_P(ControlLoading, UpdateColsBeforeAnyRefreshRecordOpensTheReasonLists) {
    loadAndDescribe();
    recordStatements();
    control.UpdateCols();
    const std::vector<std::string> sent = sentStatements();
    // Exactly two ReaTable statements show that UpdateCols opened both lists itself when no
    // RefreshRecord had.
    ASSERT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& statement) {
                                return statement.find("From ReaTable") != std::string::npos;
                            }),
              2)
        << "both lists opened";
    EXPECT_EQ(gridOf(control).model().displayText(0, 3), "Start of Day");
    EXPECT_EQ(gridOf(control).model().displayText(1, 4), "End of Day");
}

TEST_P(ControlLoading, MissingDescriptorStopsTheLayoutWith91) {
    loadAndDescribe();
    // Renaming the first key and removing descriptor 7 (PID) makes the layout find the first
    // column and then fail on the last.
    control.Columns()->ITEM(1)->setKey("Day");
    control.Columns()->Remove(7);
    EXPECT_EQ(errorNumberOf([&] { control.UpdateCols(); }), 91);
    EXPECT_EQ(gridOf(control).column(0).caption(), "Day") << "earlier columns keep theirs";
    // The layout stopped before setting the grid to hold its fields.
    EXPECT_FALSE(gridOf(control).isHoldingFields());
}

TEST_P(ControlLoading, ReasonListThatCannotOpenFailsRefreshRecordBeforeAnyLayout) {
    loadAndDescribe();
    control.Columns()->ITEM(1)->setKey("Day");
    // RefreshRecord opens the reason lists first, so their failure comes before any column is laid
    // out.
    connection().execute("DROP TABLE ReaTable");
    EXPECT_THROW(control.RefreshRecord(), Error);
    EXPECT_EQ(gridOf(control).column(0).caption(), "Date") << "UpdateCols did not run";
    EXPECT_FALSE(gridOf(control).isHoldingFields());
}

TEST_P(ControlLoading, SqlAgainShowsWhatAnotherWorkstationCommitted) {
    control.setSql(daySql(Pid));
    ASSERT_EQ(gridOf(control).rowCount(), DayRows);
    // Bound to the four ? placeholders in order; TimRecSeq is the literal -1.
    const Variant params[] = {std::int32_t{Pid}, day(), time("5:00 PM"), std::int32_t{Office}};
    otherWorkstation()->execute(
        "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimRecSeq, OffLocID) "
        "VALUES (?, ?, ?, -1, ?)",
        params);
    control.setSql(daySql(Pid));
    EXPECT_EQ(gridOf(control).rowCount(), DayRows + 1);
}

TEST_P(ControlLoading, RefreshRecordOnlyReopensListsWhenAskedTo) {
    loadAndDescribe();
    control.RefreshRecord();
    control.Columns()->ITEM(1)->setKey("Day");
    // With true the lists are reopened and the renamed key does not reach the caption; the plain
    // call lays out and shows "Day".
    control.RefreshRecord(true);
    EXPECT_EQ(gridOf(control).column(0).caption(), "Date");
    control.RefreshRecord();
    EXPECT_EQ(gridOf(control).column(0).caption(), "Day");
}

TEST_P(ControlLoading, LayoutSurvivesARequery) {
    loadAndDescribe();
    control.RefreshRecord();
    // A requery of the bound recordset must keep the formats and the reason translation.
    gridRowsOf(control)->requery();
    EXPECT_EQ(gridOf(control).column(1).numberFormat(), "HH:MM AM/PM");
    EXPECT_EQ(gridOf(control).model().displayText(0, 4), "Lunch");
}

TEST_P(ControlLoading, RequestedValuesAreTheCurrentRows) {
    control.setSql(daySql(Pid));
    // The lowercase "pid" still finds the PID field.
    control.setRequestedValueField("pid");
    control.setRequestedValueField2("Out Reason");
    gridOf(control).setCurrentRow(1);
    Variant requested;
    Variant requested2;
    // The handler copies both requested values and cancels, so the edit never starts.
    QObject::connect(&control, &EmpSch_Detail::BeforeEdit,
                     [&](std::int32_t&, Variant& value, Variant& value2, bool& cancel) {
                         requested = value;
                         requested2 = value2;
                         cancel = true;
                     });
    bool cancel = false;
    // Starting an edit on the grid raises BeforeEdit with row 1's values; that row's out reason is
    // 255.
    Q_EMIT gridOf(control).editStarting(0, 0, cancel);
    EXPECT_EQ(vb::toLong(requested), Pid);
    EXPECT_EQ(vb::toLong(requested2), 255);
}

// Colours the row callbacks give: 41 red on yellow, 255 blue on grey, everything else the
// default pair.
class ControlStyling : public ControlPractice {
protected:
    // Colours have red in the low byte, so Red is 0x0000FF and Blue is 0xFF0000.
    static constexpr std::int32_t Red = 0x0000FF;
    static constexpr std::int32_t Yellow = 0x00FFFF;
    static constexpr std::int32_t Blue = 0xFF0000;
    static constexpr std::int32_t Grey = 0x808080;
    static constexpr std::int32_t Black = 0x000000;
    static constexpr std::int32_t White = 0xFFFFFF;

    void SetUp() override {
        control.setSql(daySql(Pid));
        control.ReasonColorArray(41, Red, Yellow);
        control.ReasonColorArray(255, Blue, Grey);
    }

    // Asks the style callback for a row by bookmark. An unset colour becomes -1, so (-1, -1) means
    // the grid keeps its own colours.
    std::pair<std::int64_t, std::int64_t> rowColours(int row) {
        grid::RowStyle style;
        grid::DataGrid& grid = gridOf(control);
        grid.styleCallbacks()->rowStyle(grid.rowBookmark(row), style);
        const auto asNumber = [](const std::optional<std::uint32_t>& colour) {
            return colour ? static_cast<std::int64_t>(*colour) : std::int64_t{-1};
        };
        return {asNumber(style.foreground), asNumber(style.background)};
    }
};

TEST_P(ControlStyling, RowsTakeThePairOfTheirIndexOrTheDefault) {
    // On this day the first row's out reason is 41, the second's 255, the third's Null, the
    // fifth's negative and the sixth's above 255.
    control.setRowStyleBaseOnCol(OutReasonField);
    using Pair = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(rowColours(0), Pair(Red, Yellow));
    EXPECT_EQ(rowColours(1), Pair(Blue, Grey));
    EXPECT_EQ(rowColours(2), Pair(Black, White)) << "Null index";
    EXPECT_EQ(rowColours(4), Pair(Black, White)) << "negative index";
    EXPECT_EQ(rowColours(5), Pair(Black, White)) << "index above the highest registered";
    // The callback reads rows by bookmark, so the current row stays where setSql left it.
    EXPECT_EQ(gridOf(control).currentRow(), 0) << "styling never moves the grid";
}

// Index fields that name no colour pair: the callback paints the default pair and reports nothing.
TEST_P(ControlStyling, IndexFieldWithoutASmallNumberPaintsTheDefaultPair) {
    struct Case {
        const char* name;
        std::int32_t field;
    };
    // Field 0 is the date, too large for an index; the seven fields are 0 to 6, so 7 names none.
    const Case cases[] = {
        {"DateBeyondSixteenBits", 0},  // 3/5/2026 is day 46,086
        {"FieldPastTheLast", 7},
    };
    using Pair = std::pair<std::int64_t, std::int64_t>;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.setRowStyleBaseOnCol(c.field);
        EXPECT_EQ(rowColours(0), Pair(Black, White));
    }
}

// Indexes below the highest registered that were never registered themselves, such as 1 and 2, get
// the default pair.
TEST_P(ControlStyling, GrownSlotsPaintBlackOnWhite) {
    control.setRowStyleBaseOnCol(3);  // In Reason: 1 and 2, below the registered 41
    using Pair = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(rowColours(0), Pair(Black, White));
}

// With no index field set, the callback sets neither colour.
TEST_P(ControlStyling, StylingOffLeavesTheGridsColours) {
    using Pair = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(rowColours(0), Pair(-1, -1));
}

TEST_P(ControlStyling, ColoursFollowTheRowsAfterADeleteAndRequery) {
    control.setRowStyleBaseOnCol(OutReasonField);
    using Pair = std::pair<std::int64_t, std::int64_t>;
    ASSERT_EQ(rowColours(0), Pair(Red, Yellow));
    // Removing the 41 row moves the 255 row to the top; the colours must follow the data, not the
    // old positions.
    connection().execute("DELETE FROM TimTable WHERE TimOutReaIdx = 41");
    gridRowsOf(control)->requery();
    EXPECT_EQ(rowColours(0), Pair(Blue, Grey));
}

TEST_P(ControlStyling, ColoursFollowTheRowsOfANewSql) {
    control.setRowStyleBaseOnCol(OutReasonField);
    using Pair = std::pair<std::int64_t, std::int64_t>;
    ASSERT_EQ(rowColours(0), Pair(Red, Yellow));
    QString latestFirst = daySql(Pid);
    // Reversing the order puts the old last row, index 999, first; the old rows 1 and 0 become
    // rows 4 and 5.
    latestFirst.replace("ORDER BY TimTable.TimInTim, TimTable.TimID",
                        "ORDER BY TimTable.TimInTim DESC, TimTable.TimID DESC");
    control.setSql(latestFirst);
    EXPECT_EQ(rowColours(0), Pair(Black, White)) << "index 999, the old first row was 41";
    EXPECT_EQ(rowColours(4), Pair(Blue, Grey));
    EXPECT_EQ(rowColours(5), Pair(Red, Yellow));
}

TEST_P(ControlStyling, FetchedCellsOfChosenColumnsShareTheirRowsColours) {
    control.setCellStyleBaseOnCol(OutReasonField);
    // Each call adds one grid column to those whose cells ask for a style; CellStyleFetch reads
    // back 0.
    control.setCellStyleFetch(1);
    control.setCellStyleFetch(2);
    grid::DataGrid& grid = gridOf(control);
    EXPECT_EQ(grid.column(1).fetchStyle(), grid::fetchStyleEveryCell);
    EXPECT_EQ(grid.column(2).fetchStyle(), grid::fetchStyleEveryCell);
    EXPECT_EQ(grid.column(3).fetchStyle(), grid::fetchStyleNone);
    EXPECT_EQ(control.CellStyleFetch(), 0);
    grid::CellStyle style;
    // Cell (row 1, column 2) takes row 1's pair, which is 255's blue on grey.
    grid.styleCallbacks()->cellStyle(0, grid.rowBookmark(1), 2, style);
    EXPECT_EQ(style.foreground, static_cast<std::uint32_t>(Blue));
    EXPECT_EQ(style.background, static_cast<std::uint32_t>(Grey));
}

TEST_P(ControlStyling, CellStyleFetchSetBeforeTheFirstSqlHoldsForEveryLoad) {
    EmpSch_Detail configured;
    // Shares the fixture control's services so this second control can open its own Sql.
    configured.IGH()->setGIC(control.IGH()->GIC());
    configured.setCellStyleBaseOnCol(OutReasonField);
    configured.ReasonColorArray(255, Blue, Grey);
    configured.setCellStyleFetch(1);
    configured.setCellStyleFetch(2);
    // Before any load, column numbers cannot be checked, so 40 is kept and left out of each
    // layout.
    configured.setCellStyleFetch(40);  // no column of this Sql: left out, no error
    grid::DataGrid& grid = gridOf(configured);
    // Each load reapplies the chosen columns to the freshly built grid columns.
    for (const char* load : {"FirstSql", "NextSql"}) {
        SCOPED_TRACE(load);
        configured.setSql(daySql(Pid));
        EXPECT_EQ(grid.column(1).fetchStyle(), grid::fetchStyleEveryCell);
        EXPECT_EQ(grid.column(2).fetchStyle(), grid::fetchStyleEveryCell);
        EXPECT_EQ(grid.column(3).fetchStyle(), grid::fetchStyleNone);
        grid::CellStyle style;
        grid.styleCallbacks()->cellStyle(0, grid.rowBookmark(1), 2, style);
        EXPECT_EQ(style.background, static_cast<std::uint32_t>(Grey));
    }
    // Once loaded, the same 40 fails with error 9.
    EXPECT_EQ(errorNumberOf([&] { configured.setCellStyleFetch(40); }), 9)
        << "a loaded grid refuses a number that is not one of its columns";
}

TEST_P(ControlStyling, FetchedCellsWithoutAnIndexFieldKeepTheGridsColours) {
    // Without setCellStyleBaseOnCol the column still fetches, but no colours are filled in.
    control.setCellStyleFetch(1);
    grid::DataGrid& grid = gridOf(control);
    EXPECT_EQ(grid.column(1).fetchStyle(), grid::fetchStyleEveryCell) << "the grid still asks";
    grid::CellStyle style;
    grid.styleCallbacks()->cellStyle(0, grid.rowBookmark(0), 1, style);
    EXPECT_FALSE(style.foreground.has_value());
    EXPECT_FALSE(style.background.has_value());
}

TEST_P(ControlStyling, DestroyingALoadedStyledControlReportsNothing) {
    control.setRowStyleBaseOnCol(OutReasonField);
    // Asking for a row's colours makes the styler open its style recordset.
    rowColours(0);
    ASSERT_NE(stylerOf(control).StyleRecordset(), nullptr);
    // A second loaded control sharing the same services must be destroyed without throwing.
    auto other = std::make_unique<EmpSch_Detail>();
    other->IGH()->setGIC(control.IGH()->GIC());
    other->setSql(daySql(Pid));
    EXPECT_NO_THROW(other.reset());
}

// Each suite runs once per backend named by BackendName().
INSTANTIATE_TEST_SUITE_P(Backends, ControlLoading, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, ControlStyling, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, ReleasedControl, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
