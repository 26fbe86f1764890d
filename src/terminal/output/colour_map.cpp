/*
 * Translates PC colours into the attributes a terminal is sent. ColourModeFor chooses the mode
 * from the colour count, and the cell and border functions switch on that mode. Both pass their
 * colour numbers through AnsiColour, and without colours they leave them at -1.
 */
#include "terminal/output/colour_map.h"

#include <array>

namespace vexaline {

namespace {

constexpr int kBrightFlag = 8;

// The ANSI number as the attributes hold it.
std::int8_t Ansi(int pcColour) {
    return static_cast<std::int8_t>(AnsiColour(pcColour));
}

}  // namespace

ColourMode ColourModeFor(int terminalColours, bool noColourRequested) {
    if (noColourRequested || terminalColours < 8) {
        return ColourMode::Monochrome;
    }
    return terminalColours >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
}

int AnsiColour(int pcColour) {
    // PC: black blue green cyan red magenta brown grey; ANSI swaps blue/red and cyan/brown.
    static constexpr std::array<int, 8> kAnsiForPc = {0, 4, 2, 6, 1, 5, 3, 7};
    // The low three bits pick the hue and bit 3 is added back after: PC 12 gives index 4, ANSI 1,
    // then 1 + 8 = 9.
    int base = kAnsiForPc[static_cast<std::size_t>(pcColour & 7)];
    return (pcColour & kBrightFlag) != 0 ? base + kBrightFlag : base;
}

TerminalAttributes AttributesForCell(int pcForeground, int pcBackground, int clearedBackground,
                                     ColourMode mode) {
    bool bright = (pcForeground & kBrightFlag) != 0;
    switch (mode) {
        case ColourMode::Sixteen:
            // Brightness is already in the foreground number here, so bold stays off.
            return {Ansi(pcForeground), Ansi(pcBackground & 7), false, false};
        case ColourMode::Eight:
            return {Ansi(pcForeground & 7), Ansi(pcBackground & 7), bright, false};
        case ColourMode::Monochrome:
            break;
    }
    // Both backgrounds are compared without their bright bit, so 8 on a screen cleared with 0 is
    // not reversed, while 1 is.
    return {-1, -1, bright, (pcBackground & 7) != (clearedBackground & 7)};
}

TerminalAttributes AttributesForBorder(int pcBorder, ColourMode mode) {
    switch (mode) {
        case ColourMode::Sixteen:
            return {Ansi(7), Ansi(pcBorder), false, false};
        case ColourMode::Eight:
            return {Ansi(7), Ansi(pcBorder & 7), false, false};
        case ColourMode::Monochrome:
            break;
    }
    return {};
}

}  // namespace vexaline
