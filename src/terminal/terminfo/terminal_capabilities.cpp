#include "terminal/terminfo/terminal_capabilities.h"

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string_view>

#include "terminal/terminfo/builtin_xterm_entry.h"
#include "terminal/terminfo/capability_expansion.h"
#include "terminal/terminfo/capability_form.h"
#include "terminal/terminfo/terminfo_database.h"

namespace vexaline {

namespace {

// Room for the key strings of nearly every entry (xterm's has about 200).
constexpr std::size_t kKeyStringRoom = 256;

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
    if (capability.find('$') == std::string_view::npos) {
        return std::string(capability);  // most strings have none
    }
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

void Destroy(unibi_term* entry) {
    unibi_destroy(entry);
}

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
std::vector<KeyString> KeyStringsOf(const unibi_term* entry) {
    std::vector<KeyString> keys;
    keys.reserve(kKeyStringRoom);
    for (int name = unibi_string_begin_ + 1; name < unibi_string_end_; ++name) {
        auto capability = static_cast<unibi_string>(name);
        const char* value = unibi_get_str(entry, capability);
        if (value != nullptr && *value != '\0' && IsKeyName(unibi_short_name_str(capability))) {
            keys.emplace_back(KeyString{unibi_short_name_str(capability), value});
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

// A parametrised string the program expands, or nothing where expanding it
// would not be safe: as if the entry lacked it.
std::string Safe(std::string capability) {
    return IsSafeCapability(capability) ? std::move(capability) : std::string{};
}

std::string SafeParametrised(const unibi_term* entry, unibi_string name) {
    return Safe(StringCapability(entry, name));
}

// The strings sent as they stand, and where each goes.
struct PlainString {
    std::string TerminalCapabilities::*field;
    unibi_string name;
};
constexpr PlainString kPlainStrings[] = {
    {&TerminalCapabilities::cursorRight, unibi_cursor_right},
    {&TerminalCapabilities::cursorLeft, unibi_cursor_left},
    {&TerminalCapabilities::clearScreen, unibi_clear_screen},
    {&TerminalCapabilities::clearToEndOfLine, unibi_clr_eol},
    {&TerminalCapabilities::clearToEndOfScreen, unibi_clr_eos},
    {&TerminalCapabilities::exitAttributes, unibi_exit_attribute_mode},
    {&TerminalCapabilities::bold, unibi_enter_bold_mode},
    {&TerminalCapabilities::reverse, unibi_enter_reverse_mode},
    {&TerminalCapabilities::cursorInvisible, unibi_cursor_invisible},
    {&TerminalCapabilities::cursorNormal, unibi_cursor_normal},
    {&TerminalCapabilities::cursorVeryVisible, unibi_cursor_visible},
    {&TerminalCapabilities::enterAlternate, unibi_enter_ca_mode},
    {&TerminalCapabilities::exitAlternate, unibi_exit_ca_mode},
    {&TerminalCapabilities::keypadOn, unibi_keypad_xmit},
    {&TerminalCapabilities::keypadOff, unibi_keypad_local},
    {&TerminalCapabilities::audibleBell, unibi_bell},
};
// The parametrised strings the program expands.
constexpr PlainString kParametrisedStrings[] = {
    {&TerminalCapabilities::cursorAddress, unibi_cursor_address},
    {&TerminalCapabilities::columnAddress, unibi_column_address},
    {&TerminalCapabilities::cursorRightBy, unibi_parm_right_cursor},
    {&TerminalCapabilities::cursorLeftBy, unibi_parm_left_cursor},
    {&TerminalCapabilities::eraseCharacters, unibi_erase_chars},
    {&TerminalCapabilities::setForeground, unibi_set_a_foreground},
    {&TerminalCapabilities::setBackground, unibi_set_a_background},
};

TerminalCapabilities CapabilitiesOf(const unibi_term* e) {
    TerminalCapabilities caps;
    for (const PlainString& string : kPlainStrings) {
        caps.*string.field = StringCapability(e, string.name);
    }
    for (const PlainString& string : kParametrisedStrings) {
        caps.*string.field = SafeParametrised(e, string.name);
    }
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.setForeground = SafeParametrised(e, unibi_set_foreground);
        caps.setBackground = SafeParametrised(e, unibi_set_background);
        caps.pcColourOrder = true;
    }
    caps.colours = caps.setForeground.empty() || caps.setBackground.empty()
                       ? 0
                       : NumberCapability(e, unibi_max_colors);
    caps.backColourErase = unibi_get_bool(e, unibi_back_color_erase) > 0;
    caps.eatsNewline = unibi_get_bool(e, unibi_eat_newline_glitch) > 0;
    caps.autoMargin = unibi_get_bool(e, unibi_auto_right_margin) > 0;
    caps.setCursorStyle = Safe(ExtendedString(e, "Ss"));
    caps.resetCursorStyle = ExtendedString(e, "Se");
    caps.pasteModeOn = ExtendedString(e, "BE");
    caps.pasteModeOff = ExtendedString(e, "BD");
    caps.pasteStart = ExtendedString(e, "PS");
    caps.pasteEnd = ExtendedString(e, "PE");
    caps.terminfoRows = NumberCapability(e, unibi_lines);
    caps.terminfoColumns = NumberCapability(e, unibi_columns);
    return caps;
}

}  // namespace

std::string ExpandCapability(const std::string& capability, int first, int second) {
    if (capability.empty()) {
        return {};
    }
    CapabilityForm form = ReadCapabilityForm(capability);
    if (!form.safe) {
        return {};
    }
    std::string out;
    if (form.plain) {
        AppendPlainExpansion(out, form, first, second);
    } else {
        AppendExpansion(out, capability, first, second);
    }
    return out;
}

TerminalEntry::TerminalEntry(unibi_term* entry, bool builtin)
    : entry_(entry, Destroy), builtin_(builtin) {}

std::optional<TerminalEntry> TerminalEntry::Find(const std::string& terminalType) {
    // A type names an entry of the database, never a path to some other file.
    if (terminalType.empty() || terminalType == "." || terminalType == ".." ||
        terminalType.find('/') != std::string::npos) {
        return std::nullopt;
    }
    unibi_term* entry = ReadDatabaseEntry(terminalType.c_str());
    if (entry == nullptr && errno == ENOENT) {
        // A unibilium built to search other system directories than those
        // ReadDatabaseEntry knows still finds what they hold.
        entry = unibi_from_term(terminalType.c_str());
    }
    bool builtin = entry == nullptr && IsXtermCompatibleType(terminalType);
    if (builtin) {
        entry = NewBuiltinXtermEntry();
    }
    if (entry == nullptr) {
        return std::nullopt;
    }
    return TerminalEntry(entry, builtin);
}

std::optional<TerminalEntry> TerminalEntry::FromCompiled(std::string_view compiled) {
    unibi_term* entry = unibi_from_mem(compiled.data(), compiled.size());
    if (entry == nullptr) {
        return std::nullopt;
    }
    return TerminalEntry(entry, false);
}

TerminalCapabilities TerminalEntry::Capabilities() const {
    TerminalCapabilities caps = CapabilitiesOf(entry_.get());
    caps.builtinDescription = builtin_;
    return caps;
}

std::vector<KeyString> TerminalEntry::KeyStrings() const {
    return KeyStringsOf(entry_.get());
}

namespace {

std::optional<TerminalCapabilities> WholeCapabilities(const std::optional<TerminalEntry>& entry) {
    if (!entry) {
        return std::nullopt;
    }
    TerminalCapabilities caps = entry->Capabilities();
    caps.keys = entry->KeyStrings();
    return caps;
}

}  // namespace

std::optional<TerminalCapabilities> LoadTerminalCapabilities(const std::string& terminalType) {
    return WholeCapabilities(TerminalEntry::Find(terminalType));
}

std::optional<TerminalCapabilities> CapabilitiesFromCompiledEntry(std::string_view compiled) {
    return WholeCapabilities(TerminalEntry::FromCompiled(compiled));
}

}  // namespace vexaline
