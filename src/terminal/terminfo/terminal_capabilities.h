// The terminal's abilities as its terminfo entry states them: the control
// strings the presenter may send, the facts it plans its output by, and the
// strings the terminal's keys send. An empty string means the entry does not
// list that capability. This file alone reads the terminfo database.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexaline {

// A key string of the entry: its capability name (kcuu1, kf10, kLFT) and the
// bytes the key sends.
struct KeyString {
    std::string name;
    std::string sequence;
};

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
    std::string pasteModeOn;         // BE: bracketed paste on
    std::string pasteModeOff;        // BD
    std::string pasteStart;          // PS: what the terminal sends before a paste
    std::string pasteEnd;            // PE: and after it
    int terminfoRows = 0;            // lines: the size when the system cannot tell it
    int terminfoColumns = 0;         // cols
    std::vector<KeyString> keys;     // every k... string of the entry
    // The database has no entry for the type, an xterm-compatible one: these
    // come from the program's own description (builtin_xterm_entry.h).
    bool builtinDescription = false;
};

// A parametrised capability with its parameters filled in; empty when the
// capability is.
std::string ExpandCapability(const std::string& capability, int first = 0, int second = 0);

// The fewest bytes the capability expands to, whatever its parameters (0 when
// that cannot be told without expanding it): an expansion that cannot be the
// shortest need not be made.
std::size_t LeastExpansionLength(std::string_view capability);

// The capabilities of a terminal type, from its terminfo entry (found where
// TERMINFO, ~/.terminfo, TERMINFO_DIRS or the system's database have it), or
// from the built-in xterm description for an xterm-compatible type without a
// readable entry; nothing for any other type without one.
std::optional<TerminalCapabilities> LoadTerminalCapabilities(const std::string& terminalType);

}  // namespace vexaline
