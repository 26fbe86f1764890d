#include "platform/terminal/key_sequences.h"

#include <algorithm>
#include <iterator>

namespace vexaline {

namespace {

struct CapabilityKey {
    std::string_view name;
    KeyCode key;
};

// Every function key the program knows, by its terminfo name, in the order
// of the names. The keypad corners (ka1 .. kc3) and Find and Select (ESC [1~
// and ESC [4~ in some entries) count as the keys in their places.
constexpr CapabilityKey kCapabilityKeys[] = {
    {"ka1", Key::Home},  {"ka3", Key::PgUp},     {"kbs", Key::Backspace}, {"kc1", Key::End},
    {"kc3", Key::PgDn},  {"kcub1", Key::Left},   {"kcud1", Key::Down},    {"kcuf1", Key::Right},
    {"kcuu1", Key::Up},  {"kdch1", Key::Delete}, {"kend", Key::End},      {"kent", Key::Enter},
    {"kf1", Key::F1},    {"kf10", Key::F10},     {"kf11", Key::F11},      {"kf12", Key::F12},
    {"kf2", Key::F2},    {"kf3", Key::F3},       {"kf4", Key::F4},        {"kf5", Key::F5},
    {"kf6", Key::F6},    {"kf7", Key::F7},       {"kf8", Key::F8},        {"kf9", Key::F9},
    {"kfnd", Key::Home}, {"khome", Key::Home},   {"kich1", Key::Insert},  {"knp", Key::PgDn},
    {"kpp", Key::PgUp},  {"kslt", Key::End},
};
constexpr bool ByName(const CapabilityKey& a, const CapabilityKey& b) {
    return a.name < b.name;
}
static_assert(std::is_sorted(std::begin(kCapabilityKeys), std::end(kCapabilityKeys), ByName));

struct CommonSequence {
    std::string_view bytes;
    KeyCode key;
};

// Sequences of xterm, tmux, screen, rxvt and the Linux console, in normal and
// application cursor mode, that an entry may not list.
constexpr CommonSequence kCommonSequences[] = {
    {"\033[A", Key::Up},    {"\033[B", Key::Down},    {"\033[C", Key::Right},
    {"\033[D", Key::Left},  {"\033OA", Key::Up},      {"\033OB", Key::Down},
    {"\033OC", Key::Right}, {"\033OD", Key::Left},    {"\033[H", Key::Home},
    {"\033[F", Key::End},   {"\033OH", Key::Home},    {"\033OF", Key::End},
    {"\033[1~", Key::Home}, {"\033[4~", Key::End},    {"\033[7~", Key::Home},
    {"\033[8~", Key::End},  {"\033[2~", Key::Insert}, {"\033[3~", Key::Delete},
    {"\033[5~", Key::PgUp}, {"\033[6~", Key::PgDn},   {"\033OM", Key::Enter},
    {"\033OP", Key::F1},    {"\033OQ", Key::F2},      {"\033OR", Key::F3},
    {"\033OS", Key::F4},    {"\033[11~", Key::F1},    {"\033[12~", Key::F2},
    {"\033[13~", Key::F3},  {"\033[14~", Key::F4},    {"\033[15~", Key::F5},
    {"\033[[A", Key::F1},   {"\033[[B", Key::F2},     {"\033[[C", Key::F3},
    {"\033[[D", Key::F4},   {"\033[[E", Key::F5},     {"\033[17~", Key::F6},
    {"\033[18~", Key::F7},  {"\033[19~", Key::F8},    {"\033[20~", Key::F9},
    {"\033[21~", Key::F10}, {"\033[23~", Key::F11},   {"\033[24~", Key::F12},
};

}  // namespace

std::optional<KeyCode> KeyForCapability(std::string_view name) {
    // An entry lists a hundred keys and more; each is looked up.
    const auto* found = std::lower_bound(std::begin(kCapabilityKeys), std::end(kCapabilityKeys),
                                         CapabilityKey{name, 0}, ByName);
    if (found != std::end(kCapabilityKeys) && found->name == name) {
        return found->key;
    }
    return std::nullopt;
}

KeySequences::KeySequences(std::vector<KeyString> entryKeys, std::string pasteStart) {
    sequences_.reserve(entryKeys.size() + std::size(kCommonSequences) + 1);
    Add(std::move(pasteStart), Key::Paste);
    for (KeyString& key : entryKeys) {
        Add(std::move(key.sequence), KeyForCapability(key.name));
    }
    for (const CommonSequence& common : kCommonSequences) {
        Add(std::string(common.bytes), common.key);
    }
}

void KeySequences::Add(std::string&& bytes, std::optional<KeyCode> key) {
    if (!bytes.empty()) {
        startsSequence_[static_cast<unsigned char>(bytes.front())] = true;
        sequences_.push_back({std::move(bytes), key});
    }
}

std::size_t KeySequences::Read(std::string_view bytes, bool final,
                               std::vector<KeyEvent>& events) const {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (!startsSequence_[static_cast<unsigned char>(bytes[at])]) {
            events.push_back(KeyEvent::Byte(static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        std::string_view rest = bytes.substr(at);
        const Sequence* longest = nullptr;
        bool mayGrow = false;
        for (const Sequence& sequence : sequences_) {
            if (rest.starts_with(sequence.bytes)) {
                // Of two that send the same bytes, the first listed stays.
                if (longest == nullptr || sequence.bytes.size() > longest->bytes.size()) {
                    longest = &sequence;
                }
            } else if (std::string_view(sequence.bytes).starts_with(rest)) {
                mayGrow = true;  // the rest of a longer sequence may still come
            }
        }
        if (mayGrow && !final) {
            break;
        }
        if (longest != nullptr) {
            events.push_back(KeyEvent::Function(longest->key));
            at += longest->bytes.size();
            if (longest->key == Key::Paste) {
                break;
            }
        } else {
            events.push_back(KeyEvent::Byte(static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return at;
}

}  // namespace vexaline
