// The reason catalogue: type captions, the chooser's count, the category list and the grid's
// lookups, on both engines.
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Error.h"
#include "reasons/ReasonCatalogue.h"
#include "reasons/ReasonList.h"
#include "tests/timecard/PracticeFixture.h"

namespace esd::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Each code maps to a caption with an & mnemonic and a tool tip that repeats the caption without
// the &. For example, 11 gives "&Clock Out" and "Reason Category = Clock Out". Code 5 has no
// caption, and both texts are empty for it.
TEST(ReasonTypeTest, CaptionsAndToolTipsOfTheTypeCodes) {
    struct Case {
        const char* name;
        std::int32_t code;
        const char* caption;
        const char* toolTip;
    };
    const Case cases[] = {
        {"EndOfDay", 255, "&End of Day", "Reason Category = End of Day"},
        {"ClockOut", 11, "&Clock Out", "Reason Category = Clock Out"},
        {"Vacation", 1, "&Vacation", "Reason Category = Vacation"},
        {"Sick", 2, "&Sick", "Reason Category = Sick"},
        {"Personal", 3, "&Personal", "Reason Category = Personal"},
        {"Business", 4, "&Business", "Reason Category = Business"},
        {"AdditionalPayroll", 21, "&Additional Payroll", "Reason Category = Additional Payroll"},
        {"CodeWithoutCaption", 5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reasontype::caption(c.code), c.caption);
        EXPECT_EQ(reasontype::toolTip(c.code), c.toolTip);
    }
}

// What the reason window's list would show.
class RecordingList : public ReasonList {
public:
    // The selection is reset together with the items. A fill that adds nothing therefore ends with
    // no selection, and the later empty-category test relies on this.
    void clear() override {
        items.clear();
        selected = -1;
    }
    void addItem(const std::string& text, std::int32_t itemData) override {
        items.emplace_back(text, itemData);
    }
    void setSelectedIndex(int index) override { selected = index; }

    // The text and item data of each addItem call, in call order; the expectations below use ReaID
    // as the item data.
    std::vector<std::pair<std::string, std::int32_t>> items;
    int selected = -1;
};

class ReasonCatalogueTest : public PracticeFixture {
protected:
    ReasonCatalogueTest() {
        // One or more reasons of every clock-out category, one of a type no list names (5),
        // the additional payroll type (21) and two clock-in reasons.
        addReason(1, "Vacation day", 1, "", 1);
        addReason(2, "Lunch", 11, "", 2);
        addReason(3, "Break", 11, "", 1);
        // The blanks around " Appointment " check two things. The list trims them, and a leading
        // blank sorts this description ahead of the others when rows are ordered by ReaDes.
        addReason(4, " Appointment ", 11, "", 2);
        addReason(5, "Doctor", 2, "", 1);
        addReason(6, "Errand", 3, "", 1);
        addReason(7, "Meeting", 4, "", 1);
        addReason(8, "Home", 255, "", 1);
        addReason(9, "Training", 5, "", 1);
        addReason(10, "Overtime", 21, "", 1);
        addReason(11, "Arrived", 0, "InReason", 1);
        // Reason 12 has clock-out type 11 and also the InReason category, so it shows up in both
        // the clock-in and the clock-out grid lookups.
        addReason(12, "Back from lunch", 11, "InReason", 3);
    }

    // An empty category text is stored as SQL NULL, not as an empty string. Only the two clock-in
    // reasons therefore have a ReaCat value.
    void addReason(std::int32_t id, const char* description, std::int32_t type,
                   const char* category, std::int32_t sequence) {
        const Variant params[] = {id, description, type,
                                  *category ? Variant(category) : Variant(Variant::Null),
                                  sequence};
        connection().execute(
            "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaCat, ReaDisSeq) VALUES (?, ?, ?, ?, ?)",
            params);
    }

    // Reads the recordset to its end, so the caller cannot read it again without moving back
    // first.
    static std::vector<std::int32_t> idsIn(data::Recordset& records) {
        std::vector<std::int32_t> ids;
        for (; !records.eof(); records.moveNext()) {
            ids.push_back(vb::toLong(records.value("ReaID")));
        }
        return ids;
    }

    ReasonCatalogue m_catalogue{services()};
};

// "ALL" expands to the six clock-out codes and gets no ORDER BY, so firstId is -1 and the first
// row is not checked. A comma list becomes an IN with ORDER BY ReaDes. A single code becomes "="
// with its blanks kept, so " 3 " yields "=  3 ". For "ALL" the count is 9: reasons 1 to 8 plus
// reason 12. "4,21,99" finds Meeting and Overtime, giving 2. With no match, the count is 0, the id
// 0 and the description empty.
TEST_P(ReasonCatalogueTest, CountQualifyingCountsTheListedTypes) {
    struct Case {
        const char* name;
        const char* reaTypes;
        const char* statement;
        std::int32_t count;
        std::int32_t firstId;  // -1: the database's own order decides
        const char* firstDescription;
    };
    const Case cases[] = {
        {"AllClockOutCategories", "ALL",
         "Select * from ReaTable where ReaTyp in (255,11,3,2,1,4);", 9, -1, nullptr},
        {"CommaListByDescription", "11,3,2,1,4",
         "Select * from ReaTable where ReaTyp in (11,3,2,1,4) order by ReaDes", 8, 4,
         " Appointment "},
        {"SingleCode", "2", "Select * from ReaTable where ReaTyp = 2 order by ReaDes", 1, 5,
         "Doctor"},
        {"SingleCodeWithBlanks", " 3 ", "Select * from ReaTable where ReaTyp =  3  order by ReaDes",
         1, 6, "Errand"},
        {"CodeWithoutReasons", "4,21,99",
         "Select * from ReaTable where ReaTyp in (4,21,99) order by ReaDes", 2, 7, "Meeting"},
        {"NoReasonQualifies", "99", "Select * from ReaTable where ReaTyp = 99 order by ReaDes", 0,
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordStatements();
        const ReasonCatalogue::QualifyingReasons found = m_catalogue.countQualifying(c.reaTypes);
        EXPECT_THAT(sentStatements(), ElementsAre(c.statement));
        EXPECT_EQ(found.count, c.count);
        if (c.firstId >= 0) {
            EXPECT_EQ(found.firstReaId, c.firstId);
            EXPECT_EQ(found.firstReaDes, c.firstDescription);
        }
    }
}

// Lower-case "all", SQL fragments and a stray quote are each rejected with InvalidProcedureCall
// before any statement reaches the database.
TEST_P(ReasonCatalogueTest, CountQualifyingRefusesTextThatIsNotATypeList) {
    for (const char* reaTypes : {"all", "1) or (1=1", "11;DELETE FROM ReaTable", "11,3'"}) {
        SCOPED_TRACE(reaTypes);
        recordStatements();
        try {
            m_catalogue.countQualifying(reaTypes);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), errc::InvalidProcedureCall);
        }
        EXPECT_THAT(sentStatements(), IsEmpty());
    }
}

// The leftover entry must vanish, so the fill clears the list first. Rows come ordered by
// ReaDisSeq and then ReaDes, with their texts trimmed. Item data is the ReaID, and the first entry
// ends up selected.
TEST_P(ReasonCatalogueTest, FillReasonListInDisplayOrderWithTrimmedTexts) {
    RecordingList list;
    list.addItem("left over", 99);
    recordStatements();
    m_catalogue.fillReasonList(11, list);
    EXPECT_THAT(sentStatements(),
                ElementsAre("Select * from ReaTable where ReaTyp = 11 order by ReaDisSeq, ReaDes;"));
    // Display sequence first; Appointment and Lunch share sequence 2 and go by description.
    EXPECT_THAT(list.items, ElementsAre(Pair("Break", 3), Pair("Appointment", 4),
                                        Pair("Lunch", 2), Pair("Back from lunch", 12)));
    EXPECT_EQ(list.selected, 0);
}

// A type code with no stored reasons leaves the list cleared and without a selection.
TEST_P(ReasonCatalogueTest, FillReasonListOfAnEmptyCategoryHasNoSelection) {
    RecordingList list;
    list.addItem("left over", 99);
    m_catalogue.fillReasonList(reasontype::AdditionalPayroll + 1, list);
    EXPECT_THAT(list.items, IsEmpty());
    EXPECT_EQ(list.selected, -1);
}

// The clock-in lookup filters on the InReason category. The clock-out lookup filters on the six
// clock-out types, which leaves out reasons 9 (type 5), 10 (type 21) and 11 (type 0). Each lookup
// aliases ReaDes as Reason, and the clock-in one opens a static cursor.
TEST_P(ReasonCatalogueTest, GridLookupsSelectClockInCategoryAndClockOutTypes) {
    recordStatements();
    auto in = m_catalogue.openInReasons();
    auto out = m_catalogue.openOutReasons();
    EXPECT_THAT(sentStatements(),
                ElementsAre("SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE "
                            "((ReaTable.ReaCat)='InReason');",
                            "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE "
                            "(ReaTable.ReaTyp in (1,2,3,4,11,255));"));
    EXPECT_EQ(in->cursorType(), data::CursorType::Static);
    EXPECT_EQ(vb::toText(in->value("Reason")), vb::toText(in->value("ReaDes")));
    EXPECT_THAT(idsIn(*in), UnorderedElementsAre(11, 12));
    EXPECT_THAT(idsIn(*out), UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 12));
    in->close();
    out->close();
}

// A number with no reason yields an empty recordset rather than an error. Both statements name the
// table in lower case, exactly as sent.
TEST_P(ReasonCatalogueTest, OpenReasonFindsOneReasonByNumber) {
    recordStatements();
    auto found = m_catalogue.openReason(6);
    auto missing = m_catalogue.openReason(600);
    EXPECT_THAT(sentStatements(), ElementsAre("Select * from reaTable where reaid=6;",
                                              "Select * from reaTable where reaid=600;"));
    ASSERT_EQ(found->recordCount(), 1);
    EXPECT_EQ(vb::toText(found->value("ReaDes")), "Errand");
    EXPECT_TRUE(missing->isEmpty());
    found->close();
    missing->close();
}

// Every test of this suite runs once for each backend in AllBackends.
INSTANTIATE_TEST_SUITE_P(Engines, ReasonCatalogueTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
