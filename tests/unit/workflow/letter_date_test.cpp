/*
 * Plays keys into the date question on a recorded screen and checks the date spelled out, the
 * field's text and what is drawn. The keys are queued before AskLetterDate is called, since the
 * call reads them until the field is left. The table covers accepted, edited and refused dates;
 * two single tests cover today's date as the default and the screen while the field waits. Each
 * test builds its own console and sets up the frame first, because the colours expected afterwards
 * are the frame's.
 */
#include "workflow/letter_date.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/screen_recorder.h"

namespace vexaline {
namespace {

using testing::ColumnsInColour;
using testing::WatchedConsole;

// As wide as the field, so typing it blanks the whole date.
const std::string kTenBlanks(10, ' ');

// The run's frame: the text window on rows 3 to 24, cleared in 11 on 5.
void SetUpFrame(TextScreen& screen) {
    screen.SetTextWindow(3, 24);
    screen.SetColour(11, 5);
    screen.Clear();
}

struct DateCase {
    const char* name;
    std::string offered;
    std::string keys;
    std::string result;
    // The values fit a text centred in 80 columns, rounded down: "January 5, 2026" has 15
    // characters, and (80 - 15) / 2 gives 32.
    int resultColumn;      // where row 8's text starts; 0 when row 8 stays blank
    std::string fieldRow;  // row 6 from column 35 afterwards, trimmed
    friend void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }
};

class LetterDateCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(LetterDateCases, SpellTheAcceptedDateOut) {
    const DateCase& c = GetParam();
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    w.Play(c.keys);
    Text offered = ToText(c.offered);

    Text fieldText;
    Text result = AskLetterDate(w.console, offered, fieldText);

    EXPECT_EQ(ToUtf8(result), c.result);
    EXPECT_EQ(ToUtf8(offered), c.offered) << "the edit works on a copy";
    EXPECT_EQ(ToUtf8(fieldText), c.fieldRow) << "the caller sees the field's text";
    std::string row8 = w.t.RowTrimmed(8);
    if (c.resultColumn == 0) {
        EXPECT_EQ(row8, "");
    } else {
        std::string expected =
            std::string(static_cast<std::size_t>(c.resultColumn - 1), ' ') + c.result;
        // RowTrimmed drops blanks at the end, so a result such as "March , " must lose its own
        // before the comparison.
        expected.erase(expected.find_last_not_of(' ') + 1);
        EXPECT_EQ(row8, expected);
        EXPECT_EQ(w.t.Colours(8, c.resultColumn), "11/5");
    }
    std::string field = w.t.Row(6, 35, 10);
    // For a field of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased.
    field.erase(field.find_last_not_of(' ') + 1);
    EXPECT_EQ(field, c.fieldRow);
    if (!c.fieldRow.empty()) {
        EXPECT_EQ(w.t.Colours(6, 35), "11/5") << "the edited text drawn again";
    }
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u);
}

// In EditedDate the keys overwrite: 12 replaces 01, Right steps over the dash, and 1 replaces the
// 0 of 05, giving 12-15-2026. A month outside 1 to 12 gives an empty result, while day and year
// are not checked.
INSTANTIATE_TEST_SUITE_P(
    Table, LetterDateCases,
    ::testing::Values(
        DateCase{"January", "01-05-2026", "<Enter>", "January 5, 2026", 32, "01-05-2026"},
        DateCase{"December", "12-25-2026", "<Enter>", "December 25, 2026", 31, "12-25-2026"},
        DateCase{"October", "10-10-2026", "<Enter>", "October 10, 2026", 32, "10-10-2026"},
        DateCase{"EveryMonthName", "09-30-1999", "<Enter>", "September 30, 1999", 31, "09-30-1999"},
        DateCase{"EditedDate", "01-05-2026", "12<Right>1<Enter>", "December 15, 2026", 31,
                 "12-15-2026"},
        DateCase{"UnknownMonth", "13-01-2026", "<Enter>", "", 0, "13-01-2026"},
        DateCase{"MonthZero", "00-01-2026", "<Enter>", "", 0, "00-01-2026"},
        DateCase{"ErasedField", "01-05-2026", kTenBlanks + "<Enter>", "", 0, ""},
        DateCase{"EscGivesNothing", "01-05-2026", "<Esc>", "", 0, "01-05-2026"},
        DateCase{"F10GivesNothing", "01-05-2026", "<F10>", "", 0, "01-05-2026"},
        DateCase{"LeavingTheFieldGivesNothing", "01-05-2026", "<Left>", "", 0, "01-05-2026"},
        DateCase{"OtherSeparators", "12/25/2026", "<Enter>", "December 25, 2026", 31, "12/25/2026"},
        DateCase{"ShortYearAsTyped", "12-25-93", "<Enter>", "December 25, 93", 32, "12-25-93"},
        DateCase{"DayOfTwoZeros", "12-00-2026", "<Enter>", "December 0, 2026", 32, "12-00-2026"},
        DateCase{"MonthOnly", "03", "<Enter>", "March , ", 36, "03"},
        DateCase{"OneCharacter", "3", "<Enter>", "", 0, "3"}),
    testing::ByCaseName());

TEST(LetterDate, OffersTodayWhenTheDateIsEmpty) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    // A fixed day keeps the result independent of the real clock.
    w.t.clock.today = "07-04-2027";
    std::string fieldAtWait;
    // Read during the wait, to see what was offered before any key took effect.
    w.watcher.beforeWait = [&](int) { fieldAtWait = w.t.Row(6, 35, 10); };
    w.Play("<Enter>");
    Text field;
    EXPECT_EQ(ToUtf8(AskLetterDate(w.console, Text(), field)), "July 4, 2027");
    EXPECT_EQ(fieldAtWait, "07-04-2027");
}

TEST(LetterDate, DrawsTheHeadingTheFieldAndTheHelpBar) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    std::string fieldColours;
    // The editing colours have to be caught here, as they are gone once the field is left.
    w.watcher.beforeWait = [&](int) { fieldColours = ColumnsInColour(w.t.screen, 6, 7, 0); };
    w.Play("<Enter>");
    Text offered = ToText("01-05-2026");
    Text field;
    AskLetterDate(w.console, offered, field);

    EXPECT_EQ(w.t.RowTrimmed(4), std::string(32, ' ') + "Date of Letter");
    EXPECT_EQ(w.t.Colours(4, 33), "11/5");
    EXPECT_EQ(fieldColours, "35-44") << "the field in 7 on 0 while it is edited";
    // An ASSERT, because the next lines index waits[0].
    ASSERT_EQ(w.watcher.waits.size(), 1u);
    EXPECT_EQ(w.watcher.waits[0].row, 6);
    EXPECT_EQ(w.watcher.waits[0].column, 35);
    EXPECT_EQ(ColumnsInColour(w.t.screen, 6, 7, 0), "") << "and in 11 on 5 once it is left";
    EXPECT_EQ(w.t.RowTrimmed(24), " Change date, ENTER,  or  press ENTER for the default.");
    // The frame's colours must be the current ones again for whatever is written next.
    EXPECT_EQ(w.t.screen.Foreground(), 11);
    EXPECT_EQ(w.t.screen.Background(), 5);
}

}  // namespace
}  // namespace vexaline
