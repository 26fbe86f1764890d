#include "terminal/terminfo/builtin_xterm_entry.h"

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

#include <algorithm>

#include "terminal/terminfo/terminal_family.h"

namespace vexaline {

namespace {

// Terminals that follow xterm (their own entries derive from xterm's) and
// that users meet without an entry on a remote machine. GNU screen and tmux
// differ from it and have entries on every system; rxvt and the Linux
// console send other keys.
constexpr std::string_view kXtermFamilies[] = {
    "xterm",   "alacritty", "foot", "kitty", "wezterm", "ghostty",
    "contour", "konsole",   "vte",  "gnome", "st",
};

struct StringCapability {
    unibi_string name;
    const char* value;
};

// What xterm and its followers share of the capabilities the program reads:
// moves, erases, attributes, 256 colours, the cursor, the alternate screen,
// the keypad and the keys in it.
constexpr StringCapability kStrings[] = {
    {unibi_cursor_address, "\033[%i%p1%d;%p2%dH"},
    {unibi_column_address, "\033[%i%p1%dG"},
    {unibi_cursor_right, "\033[C"},
    {unibi_parm_right_cursor, "\033[%p1%dC"},
    {unibi_cursor_left, "\b"},
    {unibi_parm_left_cursor, "\033[%p1%dD"},
    {unibi_clear_screen, "\033[H\033[2J"},
    {unibi_clr_eol, "\033[K"},
    {unibi_clr_eos, "\033[J"},
    {unibi_erase_chars, "\033[%p1%dX"},
    {unibi_exit_attribute_mode, "\033[m"},
    {unibi_enter_bold_mode, "\033[1m"},
    {unibi_enter_reverse_mode, "\033[7m"},
    {unibi_set_a_foreground, "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
    {unibi_set_a_background, "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
    {unibi_cursor_invisible, "\033[?25l"},
    {unibi_cursor_normal, "\033[?12l\033[?25h"},
    {unibi_cursor_visible, "\033[?12;25h"},
    {unibi_enter_ca_mode, "\033[?1049h"},
    {unibi_exit_ca_mode, "\033[?1049l"},
    {unibi_keypad_xmit, "\033[?1h\033="},
    {unibi_keypad_local, "\033[?1l\033>"},
    {unibi_bell, "\a"},
    {unibi_key_up, "\033OA"},
    {unibi_key_down, "\033OB"},
    {unibi_key_right, "\033OC"},
    {unibi_key_left, "\033OD"},
    {unibi_key_home, "\033OH"},
    {unibi_key_end, "\033OF"},
    {unibi_key_ic, "\033[2~"},
    {unibi_key_dc, "\033[3~"},
    {unibi_key_ppage, "\033[5~"},
    {unibi_key_npage, "\033[6~"},
    {unibi_key_backspace, "\177"},
    {unibi_key_enter, "\033OM"},
    {unibi_key_f1, "\033OP"},
    {unibi_key_f2, "\033OQ"},
    {unibi_key_f3, "\033OR"},
    {unibi_key_f4, "\033OS"},
    {unibi_key_f5, "\033[15~"},
    {unibi_key_f6, "\033[17~"},
    {unibi_key_f7, "\033[18~"},
    {unibi_key_f8, "\033[19~"},
    {unibi_key_f9, "\033[20~"},
    {unibi_key_f10, "\033[21~"},
    {unibi_key_f11, "\033[23~"},
    {unibi_key_f12, "\033[24~"},
};

constexpr int kColumns = 80;
constexpr int kLines = 24;
constexpr int kColours = 256;

}  // namespace

bool IsXtermCompatibleType(std::string_view terminalType) {
    return std::ranges::any_of(kXtermFamilies, [&](std::string_view family) {
        return IsOfFamily(terminalType, family, "-.");
    });
}

unibi_term* NewBuiltinXtermEntry() {
    unibi_term* entry = unibi_dummy();
    if (entry == nullptr) {
        return nullptr;
    }
    // The entry keeps the pointers: every string here is a literal.
    unibi_set_name(entry, "vexaline built-in xterm");
    unibi_set_bool(entry, unibi_auto_right_margin, 1);
    unibi_set_bool(entry, unibi_back_color_erase, 1);
    unibi_set_bool(entry, unibi_eat_newline_glitch, 1);
    unibi_set_num(entry, unibi_columns, kColumns);
    unibi_set_num(entry, unibi_lines, kLines);
    unibi_set_num(entry, unibi_max_colors, kColours);
    for (const StringCapability& capability : kStrings) {
        unibi_set_str(entry, capability.name, capability.value);
    }
    // The cursor's shape (DECSCUSR), as xterm's own entry lists it.
    unibi_add_ext_str(entry, "Ss", "\033[%p1%d q");
    unibi_add_ext_str(entry, "Se", "\033[2 q");
    return entry;
}

}  // namespace vexaline
