#include "widgets/help_bar.h"

#include <gtest/gtest.h>

#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::TestConsole;

const std::string kEditLineHelp =
    " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}";

struct BarCase {
    int mode;
    std::string message;  // row 24 without trailing blanks
    std::size_t length;
    friend void PrintTo(const BarCase& c, std::ostream* out) { *out << "mode " << c.mode; }
};

class HelpBarModes : public ::testing::TestWithParam<BarCase> {};

TEST_P(HelpBarModes, DrawRows24And25InYellowOnRed) {
    const BarCase& c = GetParam();
    TestConsole t;
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(23, 1);
    t.screen.Write("row 23 stays");
    t.screen.MoveCursor(24, 1);
    t.screen.Write(std::string(kScreenColumns, 'x'));
    t.screen.SetColour(2, 3);
    t.screen.ShowCursor(true);

    ShowHelpBar(t.console, static_cast<HelpBarMode>(c.mode));

    EXPECT_EQ(t.RowTrimmed(24), c.message);
    EXPECT_EQ(c.message.size(), c.length) << "the table's own text";
    EXPECT_EQ(t.RowTrimmed(25), kEditLineHelp);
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

INSTANTIATE_TEST_SUITE_P(
    Table, HelpBarModes,
    ::testing::Values(
        BarCase{1, " Enter: [CON] for CONsole(screen),  [PRN] for PRiNter, <filename> for a file.",
                77},
        BarCase{2, " Enter [CON] CONsole(screen), [PRN] PRiNter, <filename> File, [END] End Prog",
                76},
        BarCase{3, " Enter <name> or press ESC key to erase, press F10 when done.", 61},
        BarCase{4,
                " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when "
                "ready.",
                80},
        BarCase{5, " Enter data. ENTER/DOWN=next field. UP=prev field. ESC=erase field. F10=cont.",
                77},
        BarCase{7, " Change date, ENTER,  or  press ENTER for the default.", 54}, BarCase{6, "", 0},
        BarCase{0, "", 0}, BarCase{8, "", 0}, BarCase{-1, "", 0}),
    [](const auto& caseInfo) {
        return "Mode" + std::string(caseInfo.param.mode < 0 ? "Minus" : "") +
               std::to_string(std::abs(caseInfo.param.mode));
    });

TEST(HelpBar, LeavesTheBorderAlone) {
    TestConsole t;
    t.screen.SetColour(std::nullopt, std::nullopt, 9);
    ShowHelpBar(t.console, HelpBarMode::FirstDestination);
    EXPECT_EQ(t.screen.Border(), 9);
}

}  // namespace
}  // namespace vexaline
