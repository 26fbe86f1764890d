/*
 * Turns small hand-made cell grids into SVG and looks for exact fragments of the markup, so the
 * tests fix the geometry, the palette and the escaping together. A cell is 9 units wide and 16
 * high, and the expected positions are multiples of these.
 */
#include "support/screen_svg.h"

#include <gtest/gtest.h>

namespace vexaline {
namespace {

// Takes a string rather than a char because a symbol such as ► needs several bytes in UTF-8.
ScreenCell Cell(const char* character, int foreground, int background) {
    return ScreenCell{character, foreground, background};
}

// A menu label and an ampersand as the screens show them: the markup must
// stay well-formed, the colours must be the PC palette's, runs merged.
TEST(ScreenToSvg, DrawsRunsOfColourAndEscapesMarkup) {
    ScreenGrid grid = {
        {Cell("<", 15, 5), Cell("1", 15, 5), Cell(">", 15, 5), Cell("&", 11, 1)},
        {Cell(" ", 7, 0), Cell("►", 14, 4), Cell(" ", 7, 0), Cell(" ", 7, 0)},
    };
    std::string svg = ScreenToSvg(grid, "Name & Address");

    // Four columns of 9 and two rows of 16 give 36 by 32.
    EXPECT_NE(svg.find("viewBox=\"0 0 36 32\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<title>Name &amp; Address</title>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"27\" height=\"16\" fill=\"#aa00aa\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"27\" y=\"0\" width=\"9\" height=\"16\" fill=\"#0000aa\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("fill=\"#ffffff\">&lt;1&gt;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#55ffff\">&amp;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<text x=\"0 9 18\" y=\"12\""), std::string::npos) << svg;
    // The baseline is 12 below the top of its row, so the second row has 16 + 12 = 28.
    EXPECT_NE(svg.find("<text x=\"9\" y=\"28\" fill=\"#ffff55\">►</text>"), std::string::npos)
        << svg;
    EXPECT_EQ(svg.find("<1>"), std::string::npos) << svg;
}

TEST(ScreenToSvg, RefusesRaggedRowsAndColoursOutsideThePalette) {
    EXPECT_THROW(ScreenToSvg({{Cell("a", 7, 0)}, {}}, "ragged"), std::invalid_argument);
    // The palette runs from 0 to 15, so 16 is the first number refused.
    EXPECT_THROW(PcColourHex(16), std::out_of_range);
    EXPECT_EQ(PcColourHex(14), "#ffff55");
}

}  // namespace
}  // namespace vexaline
