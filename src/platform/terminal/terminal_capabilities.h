// The terminal's abilities as its terminfo entry states them: the control
// strings the presenter may send and the facts it plans its output by. An
// empty string means the entry does not list that capability.
#pragma once

#include <string>

namespace vexaline {

struct TerminalCapabilities {
    std::string cursorAddress;       // cup: row, column from 0
    std::string columnAddress;       // hpa: column from 0
    std::string cursorRight;         // cuf1
    std::string cursorRightBy;       // cuf: count
    std::string cursorLeft;          // cub1
    std::string cursorLeftBy;        // cub: count
    std::string clearScreen;         // clear
    std::string clearToEndOfLine;    // el
    std::string clearToEndOfScreen;  // ed
    std::string eraseCharacters;     // ech: count
    std::string exitAttributes;      // sgr0
    std::string bold;                // bold
    std::string reverse;             // rev
    std::string setForeground;       // setaf (ANSI order) or setf (PC order)
    std::string setBackground;       // setab (ANSI order) or setb (PC order)
    bool pcColourOrder = false;      // the colour strings are setf/setb
    int colours = 0;                 // colors; 0 when the terminal has none
    bool backColourErase = false;    // bce: clearing paints the background colour
    bool eatsNewline = true;         // xenl: writing the last column does not wrap yet
    bool autoMargin = true;          // am
    std::string cursorInvisible;     // civis
    std::string cursorNormal;        // cnorm
    std::string cursorVeryVisible;   // cvvis
    std::string setCursorStyle;      // Ss: DECSCUSR style number
    std::string resetCursorStyle;    // Se
    std::string enterAlternate;      // smcup
    std::string exitAlternate;       // rmcup
    std::string keypadOn;            // smkx
    std::string keypadOff;           // rmkx
    std::string audibleBell;         // bel
    int terminfoRows = 0;            // lines: the size when the system cannot tell it
    int terminfoColumns = 0;         // cols
};

// A parametrised capability with its parameters filled in (tiparm); empty
// when the capability is.
std::string ExpandCapability(const std::string& capability, int first = 0, int second = 0);

// The capabilities of the terminal that terminfo was set up for.
TerminalCapabilities LoadTerminalCapabilities();

}  // namespace vexaline
