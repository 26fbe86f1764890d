// A fixed xterm-like capability set, so that tests do not depend on the
// machine's terminfo database; the colour modes' names.
#pragma once

#include <string>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/terminal_capabilities.h"

namespace vexaline::testing {

// Fills in the capabilities by hand as terminfo strings, in which %p1 pushes a parameter and %d
// prints it. The %i in the address strings adds one to the first two parameters, so row 0 and
// column 0 become 1;1 in the sequence. Only the number of colours can be chosen by the caller.
inline TerminalCapabilities XtermLikeCapabilities(int colours = 256) {
    TerminalCapabilities caps;
    caps.cursorAddress = "\033[%i%p1%d;%p2%dH";
    caps.columnAddress = "\033[%i%p1%dG";
    caps.cursorRight = "\033[C";
    caps.cursorRightBy = "\033[%p1%dC";
    caps.cursorLeft = "\b";
    caps.cursorLeftBy = "\033[%p1%dD";
    caps.clearScreen = "\033[H\033[2J";
    caps.clearToEndOfLine = "\033[K";
    caps.clearToEndOfScreen = "\033[J";
    caps.eraseCharacters = "\033[%p1%dX";
    caps.exitAttributes = "\033[m";
    caps.bold = "\033[1m";
    caps.reverse = "\033[7m";
    // Three ranges of colour numbers: 1 gives 31, 9 gives 91 (9 minus 8, after a 9), and 200 gives
    // 38;5;200. The background string below does the same with 4, 10 and 48.
    caps.setForeground = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    caps.setBackground = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    caps.colours = colours;
    caps.backColourErase = true;
    caps.eatsNewline = true;
    caps.autoMargin = true;
    caps.cursorInvisible = "\033[?25l";
    caps.cursorNormal = "\033[?25h";
    caps.cursorVeryVisible = "\033[?12;25h";
    caps.setCursorStyle = "\033[%p1%d q";
    caps.resetCursorStyle = "\033[2 q";
    caps.audibleBell = "\a";
    return caps;
}

// The mode's name, for the names of test cases.
inline std::string ColourModeName(ColourMode mode) {
    switch (mode) {
        case ColourMode::Sixteen:
            return "Sixteen";
        case ColourMode::Eight:
            return "Eight";
        case ColourMode::Monochrome:
            return "Monochrome";
    }
    // Reached only by a value outside the three enumerators.
    return "Mode" + std::to_string(static_cast<int>(mode));
}

}  // namespace vexaline::testing
