/*
 * Turns a script text into a list of key codes, and a key code back into its script name. Both
 * directions share one table of names, so a key added there can be parsed and printed alike. Bad
 * scripts end in an exception, not in a skipped key.
 */
#include "support/key_script.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace vexaline::testing {

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
const std::map<std::string, KeyCode, std::less<>>& KeyNames() {
    static const std::map<std::string, KeyCode, std::less<>> names = {
        {"Bs", Key::Backspace}, {"Tab", Key::Tab},   {"Enter", Key::Enter}, {"Esc", Key::Esc},
        {"F1", Key::F1},        {"F2", Key::F2},     {"F9", Key::F9},       {"F10", Key::F10},
        {"F11", Key::F11},      {"F12", Key::F12},   {"Home", Key::Home},   {"Up", Key::Up},
        {"PgUp", Key::PgUp},    {"Left", Key::Left}, {"Right", Key::Right}, {"End", Key::End},
        {"Down", Key::Down},    {"PgDn", Key::PgDn}, {"Ins", Key::Insert},  {"Del", Key::Delete},
    };
    return names;
}

KeyCode NamedKey(std::string_view name) {
    if (!name.empty() && name.front() == '#') {
        // "#255" becomes 255; std::stoi throws when no number follows the "#".
        return static_cast<KeyCode>(std::stoi(std::string(name.substr(1))));
    }
    auto found = KeyNames().find(name);
    if (found == KeyNames().end()) {
        throw std::invalid_argument("no key named <" + std::string(name) + ">");
    }
    return found->second;
}

}  // namespace

std::string KeyName(KeyCode key) {
    for (const auto& [name, code] : KeyNames()) {
        if (code == key) {
            return name;
        }
    }
    // Keys outside the table, a paste or a plain letter among them, are named by number: 'a' gives
    // "#97".
    return "#" + std::to_string(key);
}

std::vector<ScriptKey> ParseScript(std::string_view script) {
    constexpr std::string_view kPaste = "paste:";
    std::vector<ScriptKey> keys;
    // Decoded first, so that a character of several UTF-8 bytes is one key.
    Text text = ToText(script);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != U'<') {
            // "<<" is tested before a name is looked for, so "a<<b" yields the keys a, < and b.
            keys.push_back({static_cast<KeyCode>(text[at]), std::nullopt});
        } else if (at + 1 < text.size() && text[at + 1] == U'<') {
            keys.push_back({'<', std::nullopt});
            ++at;
        } else {
            std::size_t close = text.find(U'>', at);
            if (close == Text::npos) {
                throw std::invalid_argument("unclosed key name in " + std::string(script));
            }
            std::string name = ToUtf8(text.substr(at + 1, close - at - 1));
            if (name.starts_with(kPaste)) {
                keys.push_back({Key::Paste, name.substr(kPaste.size())});
            } else {
                keys.push_back({NamedKey(name), std::nullopt});
            }
            // Stops on the ">", which the loop's own increment then steps over.
            at = close;
        }
    }
    return keys;
}

}  // namespace vexaline::testing
