#include "widgets/help_bar.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/test_platform.h"

namespace vexaline {
namespace {

using testing::TestPlatform;

const std::string kEditLineHelp =
    " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}";

struct BarCase {
    const char* name;
    std::string message;  // row 24 as it reads, before the blanks that fill it
    friend void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }
};

// A row as it stands on the screen: the text, then blanks to column 80.
std::string FullRow(const std::string& text) {
    return text + std::string(kScreenColumns - text.size(), ' ');
}

class HelpBarMessages : public ::testing::TestWithParam<BarCase> {};

TEST_P(HelpBarMessages, DrawRows24And25InYellowOnRed) {
    const BarCase& c = GetParam();
    TestPlatform t;
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(23, 1);
    t.screen.Write("row 23 stays");
    t.screen.MoveCursor(24, 1);
    t.screen.Write(std::string(kScreenColumns, 'x'));
    t.screen.SetColour(2, 3);
    t.screen.ShowCursor(true);

    ShowHelpBar(t.platform, c.message);

    EXPECT_EQ(t.Row(24), FullRow(c.message));
    EXPECT_EQ(t.Row(25), FullRow(kEditLineHelp));
    EXPECT_EQ(t.RowTrimmed(23), "row 23 stays") << "the bar must not scroll the window";
    for (int row : {24, 25}) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            ASSERT_EQ(t.Colours(row, column), "14/4") << row << "," << column;
        }
    }
    EXPECT_EQ(t.screen.Foreground(), 11);
    EXPECT_EQ(t.screen.Background(), 5);
    EXPECT_FALSE(t.screen.CursorVisible());
}

// Each screen's own message is checked with the screen; here the bar's rules.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpBarMessages,
    ::testing::Values(
        BarCase{"AMessage", " Enter <name> or press ESC key to erase, press F10 when done."},
        // A message of 80 characters ends in column 80 without scrolling.
        BarCase{"ToColumn80",
                " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when "
                "ready."},
        // No message: row 24 blank, the edit line alone.
        BarCase{"None", ""}),
    testing::ByCaseName());

TEST(HelpBar, LeavesTheBorderAlone) {
    TestPlatform t;
    t.screen.SetColour(std::nullopt, std::nullopt, 9);
    ShowHelpBar(t.platform, " Enter data.");
    EXPECT_EQ(t.screen.Border(), 9);
}

}  // namespace
}  // namespace vexaline
