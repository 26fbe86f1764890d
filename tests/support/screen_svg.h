// Renders a text screen, cell by cell in the PC colours, as an SVG picture of
// the 80x25 grid: the screenshots in the README are made with it.
#pragma once

#include <string>
#include <vector>

namespace vexaline {

// One cell: its character as UTF-8 and its PC colour numbers (0 to 15).
struct ScreenCell {
    std::string character = " ";
    int foreground = 7;
    int background = 0;
};

// Rows of cells, from the top; every row as long as the first.
using ScreenGrid = std::vector<std::vector<ScreenCell>>;

// The hex colour (#rrggbb) of a PC colour number, 0 to 15.
std::string PcColourHex(int colour);

// A standalone SVG document of the grid, one cell 9 by 16 pixels.
std::string ScreenToSvg(const ScreenGrid& grid, const std::string& title);

}  // namespace vexaline
