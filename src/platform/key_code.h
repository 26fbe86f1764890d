// The keys as the program sees them: the PC's key codes, widened to Unicode.
#pragma once

#include <cstdint>

namespace vexaline {

// A character key carries its Unicode code point; an extended key is minus its
// PC scan code. 32 bits wide so that any character (Müller) can be typed.
using KeyCode = std::int32_t;

namespace Key {
inline constexpr KeyCode CtrlG = 7;
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode F1 = -59;
inline constexpr KeyCode F2 = -60;
inline constexpr KeyCode F3 = -61;
inline constexpr KeyCode F4 = -62;
inline constexpr KeyCode F5 = -63;
inline constexpr KeyCode F6 = -64;
inline constexpr KeyCode F7 = -65;
inline constexpr KeyCode F8 = -66;
inline constexpr KeyCode F9 = -67;
inline constexpr KeyCode F10 = -68;
inline constexpr KeyCode Home = -71;
inline constexpr KeyCode Up = -72;
inline constexpr KeyCode PgUp = -73;
inline constexpr KeyCode Left = -75;
inline constexpr KeyCode Right = -77;
inline constexpr KeyCode End = -79;
inline constexpr KeyCode Down = -80;
inline constexpr KeyCode PgDn = -81;
inline constexpr KeyCode Insert = -82;
inline constexpr KeyCode Delete = -83;
inline constexpr KeyCode F11 = -133;
inline constexpr KeyCode F12 = -134;
// An extended key the PC keyboard has no scan code for (Alt with a character
// outside its layout, a sequence the terminal's entry does not list): a key
// like any other extended key, ignored where those are ignored.
inline constexpr KeyCode Unlisted = -255;
// A paste: the text the terminal gave as one piece, read with
// Keyboard::PastedText. No scan code is this far out, so no screen reads it
// as another key; where a screen does not take a paste, it is ignored whole.
inline constexpr KeyCode Paste = -256;
}  // namespace Key

// A key that carries a character: code points 32 to 126 and from 160 up.
bool IsCharacterKey(KeyCode key);

// A character key whose character takes one cell (display width 1): it is
// typed into a field. A field refuses the other character keys; every other
// code ends an edit with its code.
bool IsPrintableKey(KeyCode key);

}  // namespace vexaline
