/*
 * Links escape sequences, curses key codes and the PC's key codes through two fixed tables. The
 * sequence table is given to curses, which from then on reports those sequences as its own key
 * codes; the key table turns such a code into the PC's. ESC [1~ thus becomes KEY_HOME and then
 * Key::Home. The lookup by name goes through curses' own names and uses neither table.
 */
#include "platform/terminal/curses_keys.h"

#include <curses.h>

namespace vexaline {

namespace {

// Several curses codes may share one PC key, as KEY_HOME, KEY_A1 and KEY_FIND do, so the table can
// be read in this direction only.
struct CursesKeyEntry {
    int cursesKey;
    KeyCode key;
};

// Every function key the program knows, from curses' code to the PC's.
// The keypad corners (A1 .. C3) and Find/Select (ESC [1~ and ESC [4~ in some
// entries) count as the keys in their places.
constexpr CursesKeyEntry kCursesKeys[] = {
    {KEY_UP, Key::Up},       {KEY_DOWN, Key::Down},   {KEY_LEFT, Key::Left},
    {KEY_RIGHT, Key::Right}, {KEY_HOME, Key::Home},   {KEY_END, Key::End},
    {KEY_IC, Key::Insert},   {KEY_DC, Key::Delete},   {KEY_PPAGE, Key::PgUp},
    {KEY_NPAGE, Key::PgDn},  {KEY_ENTER, Key::Enter}, {KEY_BACKSPACE, Key::Backspace},
    {KEY_A1, Key::Home},     {KEY_A3, Key::PgUp},     {KEY_C1, Key::End},
    {KEY_C3, Key::PgDn},     {KEY_FIND, Key::Home},   {KEY_SELECT, Key::End},
    {KEY_F(1), Key::F1},     {KEY_F(2), Key::F2},     {KEY_F(3), Key::F3},
    {KEY_F(4), Key::F4},     {KEY_F(5), Key::F5},     {KEY_F(6), Key::F6},
    {KEY_F(7), Key::F7},     {KEY_F(8), Key::F8},     {KEY_F(9), Key::F9},
    {KEY_F(10), Key::F10},   {KEY_F(11), Key::F11},   {KEY_F(12), Key::F12},
};

// The code given here needs a row in kCursesKeys as well, or the key is recognised by curses and
// then dropped by KeyForCursesKey.
struct SequenceEntry {
    const char* sequence;
    int cursesKey;
};

// Sequences of xterm, tmux, screen, rxvt and the Linux console, in normal and
// application cursor mode, that an entry may not list.
constexpr SequenceEntry kCommonSequences[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},     {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},  {"\033OM", KEY_ENTER},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},  {"\033[15~", KEY_F(5)},
    {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},   {"\033[[E", KEY_F(5)},   {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
};

}  // namespace

std::optional<KeyCode> KeyForCursesKey(int cursesKey) {
    for (const CursesKeyEntry& entry : kCursesKeys) {
        if (entry.cursesKey == cursesKey) {
            return entry.key;
        }
    }
    return std::nullopt;
}

std::optional<int> CursesKeyNamed(std::string_view name) {
    // The range holds function key codes only, so the name of a plain character such as "A" finds
    // nothing.
    for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
        const char* found = keyname(code);
        // keyname gives null for a code without a name, and comparing a string_view with null is
        // undefined.
        if (found != nullptr && name == found) {
            return code;
        }
    }
    return std::nullopt;
}

void DefineCommonKeySequences() {
    for (const SequenceEntry& entry : kCommonSequences) {
        // Zero means that the sequence is neither bound nor the beginning of a longer bound one,
        // so what the terminal's entry defines is kept.
        if (key_defined(entry.sequence) == 0) {
            define_key(entry.sequence, entry.cursesKey);
        }
    }
}

}  // namespace vexaline
