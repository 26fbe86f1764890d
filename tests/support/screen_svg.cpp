// Screens as SVG: a rectangle for each run of one background colour and a
// text element for each run of one foreground colour, so the file stays small.
#include "support/screen_svg.h"

#include <array>
#include <stdexcept>

namespace vexaline {

namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kBaseline = 12;
constexpr int kFontSize = 15;  // a monospace advance of about 9 pixels

// The 16 colours of the PC text palette.
constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// Makes text fit for XML. It works byte by byte, which leaves UTF-8 intact because the bytes of
// multibyte characters never equal these ASCII marks.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Covers the row with rectangles, one per stretch of equal background. Three cells of colour 1
// followed by two of colour 0 give a rectangle at x 0 of width 27 and one at x 27 of width 18. The
// inner loop accepts at least the starting cell, so each round advances.
void AppendBackgrounds(std::string& svg, const std::vector<ScreenCell>& row, int y) {
    std::size_t start = 0;
    while (start < row.size()) {
        std::size_t end = start;
        while (end < row.size() && row[end].background == row[start].background) {
            ++end;
        }
        svg += "<rect x=\"" + std::to_string(static_cast<int>(start) * kCellWidth) + "\" y=\"" +
               std::to_string(y) + "\" width=\"" +
               std::to_string(static_cast<int>(end - start) * kCellWidth) + "\" height=\"" +
               std::to_string(kCellHeight) + "\" fill=\"" + PcColourHex(row[start].background) +
               "\"/>\n";
        start = end;
    }
}

// Runs of one foreground colour; blanks end a run, since they draw nothing.
// Every character gets its own x, so the text stays on the grid whatever the
// font's advance.
void AppendTexts(std::string& svg, const std::vector<ScreenCell>& row, int y) {
    std::size_t start = 0;
    while (start < row.size()) {
        // Skipping blanks here means a run starts with a visible character, so the loop below
        // takes at least one cell and the outer loop moves on.
        if (row[start].character == " ") {
            ++start;
            continue;
        }
        std::size_t end = start;
        std::string text;
        std::string positions;
        // A single blank between characters stays in the run; two blanks in a row, or one at the
        // row's end, stop it. "A B", two blanks and "C" in one colour give "A B" with x list "0 9
        // 18" and then "C" at 45.
        while (end < row.size() && row[end].foreground == row[start].foreground &&
               !(row[end].character == " " &&
                 (end + 1 == row.size() || row[end + 1].character == " "))) {
            text += row[end].character;
            positions +=
                (positions.empty() ? "" : " ") + std::to_string(static_cast<int>(end) * kCellWidth);
            ++end;
        }
        // The y of a text element is its baseline, not its top: the second row starts at 16 and
        // its text sits at 28. Escaping comes after the x list is built, since an entity such as
        // &amp; still counts as one character for it.
        svg += "<text x=\"" + positions + "\" y=\"" + std::to_string(y + kBaseline) + "\" fill=\"" +
               PcColourHex(row[start].foreground) + "\">" + Escaped(text) + "</text>\n";
        start = end;
    }
}

}  // namespace

// The range check comes before the array access, so a bad colour number ends the rendering with an
// exception instead of reading past the palette.
std::string PcColourHex(int colour) {
    if (colour < 0 || colour >= static_cast<int>(kPalette.size())) {
        throw std::out_of_range("PC colour " + std::to_string(colour));
    }
    return kPalette[static_cast<std::size_t>(colour)];
}

// Draws in two passes, backgrounds first, because SVG paints in document order and a later
// rectangle would cover parts of glyphs that reach out of their cell. A grid of 80 by 25 gives 720
// by 400 pixels; an empty grid gives a picture of size 0.
std::string ScreenToSvg(const ScreenGrid& grid, const std::string& title) {
    int columns = grid.empty() ? 0 : static_cast<int>(grid.front().size());
    int width = columns * kCellWidth;
    int height = static_cast<int>(grid.size()) * kCellHeight;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
           " " + std::to_string(height) + "\">\n";
    svg += "<title>" + Escaped(title) + "</title>\n";
    // Crisp edges keep antialiasing from showing seams between adjoining rectangles.
    svg += "<g shape-rendering=\"crispEdges\">\n";
    for (std::size_t row = 0; row < grid.size(); ++row) {
        // The first pass checks each row's length, so the text pass can rely on a rectangular
        // grid.
        if (static_cast<int>(grid[row].size()) != columns) {
            throw std::invalid_argument("rows of different lengths");
        }
        AppendBackgrounds(svg, grid[row], static_cast<int>(row) * kCellHeight);
    }
    // Preserved space keeps the blanks inside a run, which the x lists count as characters.
    svg += "</g>\n<g font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"" +
           std::to_string(kFontSize) + "\" xml:space=\"preserve\">\n";
    for (std::size_t row = 0; row < grid.size(); ++row) {
        AppendTexts(svg, grid[row], static_cast<int>(row) * kCellHeight);
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace vexaline
