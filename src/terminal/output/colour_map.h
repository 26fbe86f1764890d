// How the PC's 16 text colours appear on a terminal: its ANSI colours, bold
// for brightness where it has only 8, or reverse video and bold where it has
// none (or the user asked for none).
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace vexaline {

enum class ColourMode { Sixteen, Eight, Monochrome };

// What the terminal is told for one cell. A colour of -1 is the terminal's
// own default (monochrome uses no colours at all). Small, as the presenter
// keeps one for every cell of the terminal.
struct TerminalAttributes {
    std::int8_t foreground = -1;  // ANSI 0 to 15
    std::int8_t background = -1;
    bool bold = false;
    bool reverse = false;

    // Compared as one word, as the presenter compares them by the thousand.
    friend bool operator==(const TerminalAttributes& a, const TerminalAttributes& b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
};
static_assert(sizeof(TerminalAttributes) == sizeof(std::uint32_t) &&
              std::has_unique_object_representations_v<TerminalAttributes>);

// The mode for a terminal with this many colours; NO_COLOR set and not empty
// asks for monochrome.
ColourMode ColourModeFor(int terminalColours, bool noColourRequested);

// PC colour 0 to 15 as an ANSI colour number: the PC counts blue as 1 and red
// as 4, ANSI the other way round; 8 to 15 are the bright forms of 0 to 7.
int AnsiColour(int pcColour);

// clearedBackground is the background the screen was last cleared with. Without colours
// a cell on the clearedBackground shows plain and a cell on any other background in
// reverse video, so that bars and fields stand out from the text.
TerminalAttributes AttributesForCell(int pcForeground, int pcBackground, int clearedBackground,
                                     ColourMode mode);

// The border outside the 80x25 area: blanks in the border colour. A
// monochrome display has no border colour, so it stays plain there.
TerminalAttributes AttributesForBorder(int pcBorder, ColourMode mode);

}  // namespace vexaline
