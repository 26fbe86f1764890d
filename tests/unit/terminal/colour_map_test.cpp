/*
 * Checks how PC colour numbers become terminal attributes. The terminal's colour count and a
 * no-colour flag select a mode, and the mode decides whether a cell or the border gets ANSI colour
 * numbers, bold or reverse video. Both the cell and the border results build on the same PC to
 * ANSI renumbering, which the first test pins down for all sixteen colours.
 */
#include "platform/terminal/colour_map.h"

#include <gtest/gtest.h>

#include "support/terminal_test_capabilities.h"

namespace vexaline {
namespace {

TEST(AnsiColourTest, PcColoursMapToAnsiNumbers) {
    // PC order: black blue green cyan red magenta brown grey, then the bright forms.
    constexpr int kExpected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // PC and ANSI numbers differ in that the bits for blue and red trade places: 3 (binary 011)
    // becomes 6 (110), while 2, 5 and 7 map to themselves. The bright bit 8 is kept, so 11 becomes
    // 14.
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(AnsiColour(pc), kExpected[pc]) << "PC colour " << pc;
    }
}

struct AttributeCase {
    ColourMode mode;
    int foreground;
    int background;
    // Matters in monochrome, where a cell can be told from its surroundings only by comparing its
    // background with this one.
    int ground;  // the background of the last clear
    // A colour of -1 stands for none set, as in the monochrome cases.
    TerminalAttributes expected;
};

void PrintTo(const AttributeCase& c, std::ostream* out) {
    *out << static_cast<int>(c.mode) << ": " << c.foreground << "/" << c.background << " on "
         << c.ground;
}

class CellAttributesTest : public ::testing::TestWithParam<AttributeCase> {};

// The fields are compared one by one so that a failure names the attribute that is wrong.
TEST_P(CellAttributesTest, MapsTheCellColours) {
    const AttributeCase& c = GetParam();
    TerminalAttributes got = AttributesForCell(c.foreground, c.background, c.ground, c.mode);
    EXPECT_EQ(got.foreground, c.expected.foreground);
    EXPECT_EQ(got.background, c.expected.background);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.reverse, c.expected.reverse);
}

// Yellow on red, 14 on 4, shows the modes side by side: sixteen colours give 11 on 1, eight give
// 14 - 8 = 6, hence 3, in bold on 1, and monochrome gives bold reverse. In monochrome 7 on 0 is
// reverse over ground 5 but plain over ground 0.
INSTANTIATE_TEST_SUITE_P(Modes, CellAttributesTest,
                         ::testing::Values(
                             // Sixteen colours: bright foregrounds are ANSI 8 to 15, never bold;
                             // the ground plays no part.
                             AttributeCase{ColourMode::Sixteen, 14, 4, 5, {11, 1, false, false}},
                             AttributeCase{ColourMode::Sixteen, 11, 5, 5, {14, 5, false, false}},
                             AttributeCase{ColourMode::Sixteen, 7, 0, 5, {7, 0, false, false}},
                             // Eight colours: the base colour in bold.
                             AttributeCase{ColourMode::Eight, 14, 4, 0, {3, 1, true, false}},
                             AttributeCase{ColourMode::Eight, 1, 6, 0, {4, 3, false, false}},
                             // Monochrome: the ground is plain, every other background reverse
                             // video, brightness bold.
                             AttributeCase{ColourMode::Monochrome, 11, 5, 5, {-1, -1, true, false}},
                             AttributeCase{ColourMode::Monochrome, 3, 5, 5, {-1, -1, false, false}},
                             AttributeCase{ColourMode::Monochrome, 14, 4, 5, {-1, -1, true, true}},
                             AttributeCase{ColourMode::Monochrome, 7, 0, 5, {-1, -1, false, true}},
                             AttributeCase{ColourMode::Monochrome, 7, 0, 0, {-1, -1, false, false}},
                             AttributeCase{ColourMode::Monochrome, 15, 0, 0, {-1, -1, true, false}},
                             AttributeCase{ColourMode::Monochrome, 14, 4, 0, {-1, -1, true, true}},
                             AttributeCase{ColourMode::Monochrome, 0, 7, 0, {-1, -1, false, true}}),
                         [](const auto& caseInfo) {
                             // The ground has to be part of the name: monochrome 14 on 4 occurs
                             // with grounds 5 and 0, and test names within a suite must be unique.
                             const AttributeCase& c = caseInfo.param;
                             return testing::ColourModeName(c.mode) + "_" +
                                    std::to_string(c.foreground) + "On" +
                                    std::to_string(c.background) + "_Ground" +
                                    std::to_string(c.ground);
                         });

TEST(ColourModeTest, FollowsTheTerminalAndNoColour) {
    EXPECT_EQ(ColourModeFor(256, false), ColourMode::Sixteen);
    EXPECT_EQ(ColourModeFor(16, false), ColourMode::Sixteen);
    EXPECT_EQ(ColourModeFor(8, false), ColourMode::Eight);
    EXPECT_EQ(ColourModeFor(0, false), ColourMode::Monochrome);
    // The flag outweighs the colour count, even at 256 colours.
    EXPECT_EQ(ColourModeFor(256, true), ColourMode::Monochrome);
}

// The border colour is used as a background. Bright blue 9 stays bright as 12 with sixteen
// colours, but with eight it falls back to 9 - 8 = 1, hence 4.
TEST(BorderAttributesTest, PaintsTheBorderColourExceptInMonochrome) {
    EXPECT_EQ(AttributesForBorder(1, ColourMode::Sixteen).background, 4);
    EXPECT_EQ(AttributesForBorder(9, ColourMode::Sixteen).background, 12);
    EXPECT_EQ(AttributesForBorder(9, ColourMode::Eight).background, 4);
    EXPECT_EQ(AttributesForBorder(1, ColourMode::Monochrome), TerminalAttributes{});
}

}  // namespace
}  // namespace vexaline
