// The sixteen colours of the PC text palette, by their numbers on the PC
// (blue is 1, not the terminal's 4), and a foreground on background pair.
#pragma once

namespace vexaline {

enum class PcColour : int {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};

// The colour's number on the PC, as the screen model keeps it.
constexpr int ColourNumber(PcColour colour) {
    return static_cast<int>(colour);
}

struct ColourPair {
    PcColour foreground;
    PcColour background;  // only the first eight colours can be a background
};

}  // namespace vexaline
