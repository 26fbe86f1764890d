/*
 * Calls ShowHelpBar on a test console and reads the result back from the screen cell by cell. The
 * table runs one test body over the modes, each with the text expected on row 24, while row 25 is
 * expected to be the same in all of them. The screen is first put in a state the bar has to
 * change, so a step left out shows as a failure. A separate test covers the border colour.
 */
#include "widgets/help_bar.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::TestConsole;

const std::string kEditLineHelp =
    " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}";

// PrintTo is a friend so that GoogleTest finds it by argument lookup and prints a failing case by
// its name.
struct BarCase {
    const char* name;
    HelpBarMode mode;
    std::string message;  // row 24 as it reads, before the blanks that fill it
    friend void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }
};

// A row as it stands on the screen: the text, then blanks to column 80.
std::string FullRow(const std::string& text) {
    // The text may have at most 80 characters: with more, the unsigned subtraction wraps round and
    // the string constructor throws.
    return text + std::string(kScreenColumns - text.size(), ' ');
}

class HelpBarModes : public ::testing::TestWithParam<BarCase> {};

TEST_P(HelpBarModes, DrawRows24And25InYellowOnRed) {
    const BarCase& c = GetParam();
    TestConsole t;
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(23, 1);
    t.screen.Write("row 23 stays");
    t.screen.MoveCursor(24, 1);
    // Row 24 starts full of x, so a message written without its trailing blanks would leave some
    // standing.
    t.screen.Write(std::string(kScreenColumns, 'x'));
    t.screen.SetColour(2, 3);
    t.screen.ShowCursor(true);

    ShowHelpBar(t.console, c.mode);

    EXPECT_EQ(t.Row(24), FullRow(c.message));
    EXPECT_EQ(t.Row(25), FullRow(kEditLineHelp));
    EXPECT_EQ(t.RowTrimmed(23), "row 23 stays") << "the bar must not scroll the window";
    for (int row : {24, 25}) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            ASSERT_EQ(t.Colours(row, column), "14/4") << row << "," << column;
        }
    }
    // The bar leaves 11 on 5 behind instead of restoring the 2 on 3 set above.
    EXPECT_EQ(t.screen.Foreground(), 11);
    EXPECT_EQ(t.screen.Background(), 5);
    EXPECT_FALSE(t.screen.CursorVisible());
}

// The BlockEditor message is exactly 80 characters long, so it reaches the window's last column
// without any padding, where a careless write would scroll row 23 away.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpBarModes,
    ::testing::Values(
        BarCase{"FirstDestination", HelpBarMode::FirstDestination,
                " Enter: [CON] for CONsole(screen),  [PRN] for PRiNter, <filename> for a file."},
        BarCase{"NextDestination", HelpBarMode::NextDestination,
                " Enter [CON] CONsole(screen), [PRN] PRiNter, <filename> File, [END] End Prog"},
        BarCase{"Attention", HelpBarMode::Attention,
                " Enter <name> or press ESC key to erase, press F10 when done."},
        BarCase{"BlockEditor", HelpBarMode::BlockEditor,
                " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when "
                "ready."},
        BarCase{"AddressForm", HelpBarMode::AddressForm,
                " Enter data. ENTER/DOWN=next field. UP=prev field. ESC=erase field. F10=cont."},
        BarCase{"LetterDate", HelpBarMode::LetterDate,
                " Change date, ENTER,  or  press ENTER for the default."},
        BarCase{"EditLineOnly", HelpBarMode::EditLineOnly, ""},
        // Numbers that name no mode show the edit line alone.
        BarCase{"Number0", static_cast<HelpBarMode>(0), ""},
        BarCase{"Number8", static_cast<HelpBarMode>(8), ""},
        BarCase{"NumberMinus1", static_cast<HelpBarMode>(-1), ""}),
    testing::ByCaseName());

TEST(HelpBar, LeavesTheBorderAlone) {
    TestConsole t;
    t.screen.SetColour(std::nullopt, std::nullopt, 9);
    ShowHelpBar(t.console, HelpBarMode::FirstDestination);
    EXPECT_EQ(t.screen.Border(), 9);
}

}  // namespace
}  // namespace vexaline
