#include "terminal/terminfo/terminal_capabilities.h"

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

#include <array>
#include <charconv>
#include <limits>
#include <memory>
#include <string_view>

#include "terminal/terminfo/builtin_xterm_entry.h"

namespace vexaline {

namespace {

// The parameters a capability string may name (%p1 to %p9).
constexpr std::size_t kParameterCount = 9;
// Room for every expansion the presenter asks for; a longer one is made twice.
constexpr std::size_t kShortExpansion = 64;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// The length of a delay such as "$<5>", "$<2*>" or "$<100/>" at the start of
// text, or 0 when text does not start with one.
std::size_t DelayLength(std::string_view text) {
    if (!text.starts_with("$<")) {
        return 0;
    }
    std::size_t at = 2;
    std::size_t digits = 0;
    while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) {
        digits += IsDigit(text[at]) ? 1 : 0;
        ++at;
    }
    while (at < text.size() && (text[at] == '*' || text[at] == '/')) {
        ++at;
    }
    return digits > 0 && at < text.size() && text[at] == '>' ? at + 1 : 0;
}

// Terminfo writes the delays of slow terminals into the strings (vt100:
// "\E[H\E[J$<50>"). They are instructions for tputs, not bytes for the
// terminal, and a terminal that is not a real vt100 needs none of them.
std::string WithoutDelays(std::string_view capability) {
    std::string kept;
    for (std::size_t at = 0; at < capability.size();) {
        std::size_t delay = DelayLength(capability.substr(at));
        if (delay > 0) {
            at += delay;
        } else {
            kept += capability[at++];
        }
    }
    return kept;
}

// An entry as unibilium reads it, given back when the capabilities are copied out.
struct EntryDeleter {
    void operator()(unibi_term* entry) const { unibi_destroy(entry); }
};
using Entry = std::unique_ptr<unibi_term, EntryDeleter>;

std::string StringOf(const char* value) {
    return value != nullptr ? WithoutDelays(value) : std::string{};
}

std::string StringCapability(const unibi_term* entry, unibi_string name) {
    return StringOf(unibi_get_str(entry, name));
}

// A capability the entry adds to the standard ones (Ss, Se, BE).
std::string ExtendedString(const unibi_term* entry, std::string_view name) {
    for (std::size_t index = 0; index < unibi_count_ext_str(entry); ++index) {
        const char* extendedName = unibi_get_ext_str_name(entry, index);
        if (extendedName != nullptr && name == extendedName) {
            return StringOf(unibi_get_ext_str(entry, index));
        }
    }
    return {};
}

int NumberCapability(const unibi_term* entry, unibi_numeric name) {
    int value = unibi_get_num(entry, name);
    return value > 0 ? value : 0;
}

bool IsKeyName(const char* name) {
    return name != nullptr && name[0] == 'k';
}

// Every key string: the standard ones (kcuu1, kf1, ...) and the ones the
// entry adds (kLFT5, kDC3, ...), which all start with "k".
std::vector<KeyString> KeyStrings(const unibi_term* entry) {
    std::vector<KeyString> keys;
    for (int name = unibi_string_begin_ + 1; name < unibi_string_end_; ++name) {
        auto capability = static_cast<unibi_string>(name);
        const char* value = unibi_get_str(entry, capability);
        if (value != nullptr && *value != '\0' && IsKeyName(unibi_short_name_str(capability))) {
            keys.push_back({unibi_short_name_str(capability), value});
        }
    }
    for (std::size_t index = 0; index < unibi_count_ext_str(entry); ++index) {
        const char* name = unibi_get_ext_str_name(entry, index);
        const char* value = unibi_get_ext_str(entry, index);
        if (value != nullptr && *value != '\0' && IsKeyName(name)) {
            keys.push_back({name, value});
        }
    }
    return keys;
}

// The plain form that most entries give their moves and erases in
// ("\E[%i%p1%d;%p2%dH"): text, the parameters pushed (%p1, %p2), printed as
// decimals (%d), counted from 1 (%i), and %% for a percent sign. Expanded
// here, it costs a small part of the general interpreter; nothing for any
// other form.
std::optional<std::string> ExpandPlainForm(std::string_view capability, int first, int second) {
    std::array<int, 2> parameters = {first, second};
    std::array<int, 2> stack{};
    std::size_t depth = 0;
    std::array<char, kShortExpansion> out{};
    char* end = out.data();
    char* const limit = out.data() + out.size();
    for (std::size_t at = 0; at < capability.size(); ++at) {
        if (limit - end < std::numeric_limits<int>::digits10 + 2) {
            return std::nullopt;  // longer than moves and erases ever are
        }
        if (capability[at] != '%') {
            *end++ = capability[at];
            continue;
        }
        char code = ++at < capability.size() ? capability[at] : '\0';
        char next = at + 1 < capability.size() ? capability[at + 1] : '\0';
        if (code == '%') {
            *end++ = '%';
        } else if (code == 'i') {
            ++parameters[0];
            ++parameters[1];
        } else if (code == 'p' && (next == '1' || next == '2') && depth < stack.size()) {
            stack[depth++] = parameters[next == '1' ? 0 : 1];
            ++at;
        } else if (code == 'd' && depth > 0) {
            end = std::to_chars(end, limit, stack[--depth]).ptr;
        } else {
            return std::nullopt;
        }
    }
    return std::string(out.data(), end);
}

}  // namespace

std::size_t LeastExpansionLength(std::string_view capability) {
    // In the plain form every byte but the codes is sent, and each %d is at
    // least one digit; any other form may print anything.
    std::size_t least = 0;
    for (std::size_t at = 0; at < capability.size(); ++at) {
        if (capability[at] != '%') {
            ++least;
            continue;
        }
        char code = ++at < capability.size() ? capability[at] : '\0';
        if (code == '%' || code == 'd') {
            ++least;
        } else if (code == 'p' && at + 1 < capability.size()) {
            ++at;
        } else if (code != 'i') {
            return 0;
        }
    }
    return least;
}

std::string ExpandCapability(const std::string& capability, int first, int second) {
    if (capability.empty()) {
        return {};
    }
    if (std::optional<std::string> plain = ExpandPlainForm(capability, first, second)) {
        return std::move(*plain);
    }
    std::array<unibi_var_t, kParameterCount> parameters{};
    parameters.fill(unibi_var_from_num(0));
    parameters[0] = unibi_var_from_num(first);
    parameters[1] = unibi_var_from_num(second);
    std::array<char, kShortExpansion> shortOut{};
    std::size_t length =
        unibi_run(capability.c_str(), parameters.data(), shortOut.data(), shortOut.size());
    if (length <= shortOut.size()) {
        return std::string(shortOut.data(), length);
    }
    std::string longOut(length, '\0');
    unibi_run(capability.c_str(), parameters.data(), longOut.data(), longOut.size());
    return longOut;
}

std::optional<TerminalCapabilities> LoadTerminalCapabilities(const std::string& terminalType) {
    // A type names an entry of the database, never a path to some other file.
    if (terminalType.empty() || terminalType == "." || terminalType == ".." ||
        terminalType.find('/') != std::string::npos) {
        return std::nullopt;
    }
    Entry entry(unibi_from_term(terminalType.c_str()));
    bool builtin = entry == nullptr && IsXtermCompatibleType(terminalType);
    if (builtin) {
        entry.reset(NewBuiltinXtermEntry());
    }
    if (entry == nullptr) {
        return std::nullopt;
    }
    const unibi_term* e = entry.get();
    TerminalCapabilities caps;
    caps.builtinDescription = builtin;
    caps.cursorAddress = StringCapability(e, unibi_cursor_address);
    caps.columnAddress = StringCapability(e, unibi_column_address);
    caps.cursorRight = StringCapability(e, unibi_cursor_right);
    caps.cursorRightBy = StringCapability(e, unibi_parm_right_cursor);
    caps.cursorLeft = StringCapability(e, unibi_cursor_left);
    caps.cursorLeftBy = StringCapability(e, unibi_parm_left_cursor);
    caps.clearScreen = StringCapability(e, unibi_clear_screen);
    caps.clearToEndOfLine = StringCapability(e, unibi_clr_eol);
    caps.clearToEndOfScreen = StringCapability(e, unibi_clr_eos);
    caps.eraseCharacters = StringCapability(e, unibi_erase_chars);
    caps.exitAttributes = StringCapability(e, unibi_exit_attribute_mode);
    caps.bold = StringCapability(e, unibi_enter_bold_mode);
    caps.reverse = StringCapability(e, unibi_enter_reverse_mode);
    caps.setForeground = StringCapability(e, unibi_set_a_foreground);
    caps.setBackground = StringCapability(e, unibi_set_a_background);
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.setForeground = StringCapability(e, unibi_set_foreground);
        caps.setBackground = StringCapability(e, unibi_set_background);
        caps.pcColourOrder = true;
    }
    caps.colours = NumberCapability(e, unibi_max_colors);
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.colours = 0;
    }
    caps.backColourErase = unibi_get_bool(e, unibi_back_color_erase) > 0;
    caps.eatsNewline = unibi_get_bool(e, unibi_eat_newline_glitch) > 0;
    caps.autoMargin = unibi_get_bool(e, unibi_auto_right_margin) > 0;
    caps.cursorInvisible = StringCapability(e, unibi_cursor_invisible);
    caps.cursorNormal = StringCapability(e, unibi_cursor_normal);
    caps.cursorVeryVisible = StringCapability(e, unibi_cursor_visible);
    caps.setCursorStyle = ExtendedString(e, "Ss");
    caps.resetCursorStyle = ExtendedString(e, "Se");
    caps.enterAlternate = StringCapability(e, unibi_enter_ca_mode);
    caps.exitAlternate = StringCapability(e, unibi_exit_ca_mode);
    caps.keypadOn = StringCapability(e, unibi_keypad_xmit);
    caps.keypadOff = StringCapability(e, unibi_keypad_local);
    caps.audibleBell = StringCapability(e, unibi_bell);
    caps.pasteModeOn = ExtendedString(e, "BE");
    caps.pasteModeOff = ExtendedString(e, "BD");
    caps.pasteStart = ExtendedString(e, "PS");
    caps.pasteEnd = ExtendedString(e, "PE");
    caps.terminfoRows = NumberCapability(e, unibi_lines);
    caps.terminfoColumns = NumberCapability(e, unibi_columns);
    caps.keys = KeyStrings(e);
    return caps;
}

}  // namespace vexaline
