#include "terminal/keys/key_events.h"

#include <string_view>
#include <vector>

#include "platform/text/text.h"

namespace vexaline {

namespace {

constexpr char32_t kEscape = 27;
constexpr char32_t kDelete = 127;
constexpr char32_t kLineFeed = 10;
constexpr char32_t kCtrlD = 4;

// The rows of the PC keyboard whose keys Alt reaches, and the scan code of
// each row's first key.
struct KeyRow {
    std::u32string_view keys;
    int firstScanCode;
};
constexpr KeyRow kAltRows[] = {
    {U"qwertyuiop", 0x10}, {U"asdfghjkl", 0x1E}, {U"zxcvbnm", 0x2C}, {U"1234567890-=", 0x78},
    {U"[]", 0x1A},         {U";'`", 0x27},       {U"\\", 0x2B},      {U",./", 0x33},
};

struct AltEntry {
    KeyCode key;
    int scanCode;
};
// Alt with a key that is not a character: the enhanced keyboard's codes.
constexpr AltEntry kAltExtended[] = {
    {Key::Esc, 0x01},    {Key::Backspace, 0x0E}, {Key::Enter, 0x1C}, {Key::Tab, 0xA5},
    {Key::F1, 0x68},     {Key::F2, 0x69},        {Key::F3, 0x6A},    {Key::F4, 0x6B},
    {Key::F5, 0x6C},     {Key::F6, 0x6D},        {Key::F7, 0x6E},    {Key::F8, 0x6F},
    {Key::F9, 0x70},     {Key::F10, 0x71},       {Key::F11, 0x8B},   {Key::F12, 0x8C},
    {Key::Home, 0x97},   {Key::Up, 0x98},        {Key::PgUp, 0x99},  {Key::Left, 0x9B},
    {Key::Right, 0x9D},  {Key::End, 0x9F},       {Key::Down, 0xA0},  {Key::PgDn, 0xA1},
    {Key::Insert, 0xA2}, {Key::Delete, 0xA3},
};

KeyCode AltOfKey(KeyCode key) {
    for (const AltEntry& entry : kAltExtended) {
        if (entry.key == key) {
            return -entry.scanCode;
        }
    }
    return Key::Unlisted;
}

char32_t LowerAscii(char32_t character) {
    return character >= U'A' && character <= U'Z' ? character - U'A' + U'a' : character;
}

// An event with its bytes read: a character, or a function key.
struct DecodedEvent {
    bool isFunction = false;
    char32_t character = 0;
    std::optional<KeyCode> key;
};

bool IsCharacter(const DecodedEvent& event, char32_t character) {
    return !event.isFunction && event.character == character;
}

// The bytes of a control sequence (ECMA-48): after ESC [ come parameter and
// intermediate bytes (0x20 to 0x3F), then one final byte (0x40 to 0x7E).
bool IsSequenceMiddle(const DecodedEvent& event) {
    return !event.isFunction && event.character >= 0x20 && event.character <= 0x3F;
}
bool IsSequenceFinal(const DecodedEvent& event) {
    return !event.isFunction && event.character >= 0x40 && event.character <= 0x7E;
}

// Where a sequence that starts with ESC [ or ESC O at events[first] ends (one
// past its last event), or 0 when there is none: ESC and the character then
// stand alone as an Alt combination.
std::size_t SequenceEnd(std::span<const DecodedEvent> events, std::size_t first) {
    std::size_t next = first + 2;
    if (next >= events.size()) {
        return 0;
    }
    if (IsCharacter(events[first + 1], U'O')) {
        return IsSequenceFinal(events[next]) ? next + 1 : 0;
    }
    while (next < events.size() && IsSequenceMiddle(events[next])) {
        ++next;
    }
    // A sequence cut short still goes as a whole: none of it was typed as text.
    return next < events.size() && IsSequenceFinal(events[next]) ? next + 1 : next;
}

KeyCode AltKeyFor(const DecodedEvent& event) {
    if (event.isFunction) {
        return event.key ? AltOfKey(*event.key) : Key::Unlisted;
    }
    char32_t character = LowerAscii(event.character);
    for (const KeyRow& row : kAltRows) {
        if (std::size_t at = row.keys.find(character); at != std::u32string_view::npos) {
            return -(row.firstScanCode + static_cast<int>(at));
        }
    }
    if (character == kCtrlD) {
        return Key::Unlisted;  // not F10: the Alt form of F10 is a key of its own
    }
    return AltOfKey(KeyForCharacter(character));
}

void AppendKeysOf(std::span<const DecodedEvent> events, std::deque<KeyCode>& keys) {
    std::size_t at = 0;
    while (at < events.size()) {
        const DecodedEvent& event = events[at];
        if (IsCharacter(event, kEscape) && at + 1 < events.size()) {
            const DecodedEvent& next = events[at + 1];
            bool opensSequence = IsCharacter(next, U'[') || IsCharacter(next, U'O');
            if (std::size_t end = opensSequence ? SequenceEnd(events, at) : 0; end != 0) {
                keys.push_back(Key::Unlisted);
                at = end;
            } else {
                keys.push_back(AltKeyFor(next));
                at += 2;
            }
            continue;
        }
        if (!event.isFunction) {
            keys.push_back(KeyForCharacter(event.character));
        } else if (event.key) {
            keys.push_back(*event.key);
        }
        ++at;
    }
}

// The characters of a run of bytes. A character that the run's end cuts off
// is left in held when holding is allowed.
void ReadCharacters(std::string& bytes, bool mayHold, std::vector<DecodedEvent>& out,
                    std::string& held) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t left = bytes.size() - at;
        if (mayHold && data[at] >= 0x80 && IsCutUtf8Sequence(data + at, left)) {
            held.assign(bytes, at, left);
            break;
        }
        char32_t character = 0;
        at += DecodeExternalCharacter(data + at, left, character);
        out.push_back({false, character, std::nullopt});
    }
    bytes.clear();
}

}  // namespace

KeyCode KeyForCharacter(char32_t character) {
    switch (character) {
        case kDelete:
            return Key::Backspace;
        case kLineFeed:
            return Key::Enter;
        case kCtrlD:
            return Key::F10;
        default:
            return static_cast<KeyCode>(character);
    }
}

void KeyDecoder::Decode(std::span<const KeyEvent> events, std::deque<KeyCode>& keys) {
    std::vector<DecodedEvent> read;
    std::string bytes;
    bytes.swap(held_);
    for (const KeyEvent& event : events) {
        if (!event.isFunction) {
            bytes.push_back(static_cast<char>(event.byte));
            continue;
        }
        // A function key cuts short a character it arrives in the middle of.
        ReadCharacters(bytes, false, read, held_);
        read.push_back({true, 0, event.key});
    }
    ReadCharacters(bytes, true, read, held_);
    AppendKeysOf(read, keys);
}

void KeyDecoder::Release(std::deque<KeyCode>& keys) {
    std::vector<DecodedEvent> read;
    std::string bytes;
    bytes.swap(held_);
    ReadCharacters(bytes, false, read, held_);
    AppendKeysOf(read, keys);
}

}  // namespace vexaline
