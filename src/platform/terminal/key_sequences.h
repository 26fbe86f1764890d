// The byte sequences a terminal's keys send, from its terminfo entry and the
// sequences common terminals send whether their entry lists them or not, and
// the reading of the bytes that came into function keys and the bytes of
// characters, as the key decoder takes them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"
#include "platform/terminal/key_events.h"
#include "platform/terminal/terminal_capabilities.h"

namespace vexaline {

// The PC's code for the key a terminfo key string stands for (kcuu1 is Up,
// kf10 is F10); nothing for keys the PC keyboard does not have.
std::optional<KeyCode> KeyForCapability(std::string_view name);

class KeySequences {
  public:
    // The entry's key strings, then the common sequences: where two keys send
    // the same bytes, the first one listed counts. A paste's start marker,
    // where the terminal sends pastes bracketed, comes before them all.
    explicit KeySequences(std::vector<KeyString> entryKeys, std::string pasteStart = {});

    // Turns bytes from their start into events: a key's sequence (the longest
    // that matches) into its function key, anything else byte by byte. Stops
    // before bytes that may yet become a longer sequence, unless final: then
    // they count as they stand. Stops after a paste's start marker, the
    // function key Key::Paste: the bytes after it are the paste's, not keys.
    // Returns how many bytes were used.
    std::size_t Read(std::string_view bytes, bool final, std::vector<KeyEvent>& events) const;

  private:
    struct Sequence {
        std::string bytes;
        std::optional<KeyCode> key;
    };
    void Add(std::string&& bytes, std::optional<KeyCode> key);

    std::vector<Sequence> sequences_;
    std::array<bool, 256> startsSequence_{};  // by first byte: most bytes start none
};

}  // namespace vexaline
