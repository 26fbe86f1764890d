// What the terminal's key reader hands over in one read (bytes, and the
// function keys it recognised), turned into the PC's key codes. The bytes are
// UTF-8, read by the program's one decoder: a byte that is not valid UTF-8 is
// its code page 437 character, as on the PC's keyboard. An Esc that arrives
// together with what follows it is not a key of its own: with a character or
// a function key it is one Alt combination, with the rest of a sequence the
// terminal's entry does not list it is one unlisted key.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>

#include "platform/keys/key_code.h"

namespace vexaline {

struct KeyEvent {
    // A byte of a character, as the terminal sent it.
    static KeyEvent Byte(unsigned char byte) { return {false, byte, std::nullopt}; }
    // A function key: its PC code, or nothing for a key the PC keyboard lacks.
    static KeyEvent Function(std::optional<KeyCode> key) { return {true, 0, key}; }

    bool isFunction = false;
    unsigned char byte = 0;
    std::optional<KeyCode> key;
};

// A character key: its code point, except that DEL (^?) is Backspace like
// ^H, a line feed is Enter like a carriage return, and Ctrl-D is F10: it ends
// what is being written, as in mail, where a terminal keeps F10 for its menu.
KeyCode KeyForCharacter(char32_t character);

class KeyDecoder {
  public:
    // Appends the keys of one read's events, in order. Function keys the PC
    // lacks are dropped. A character whose bytes the read cut off is held
    // back for the read that brings the rest.
    void Decode(std::span<const KeyEvent> events, std::deque<KeyCode>& keys);
    // Whether the start of a character is held back.
    bool HoldsPart() const { return !held_.empty(); }
    // Gives up on the rest: what is held counts as it stands.
    void Release(std::deque<KeyCode>& keys);

  private:
    std::string held_;
};

}  // namespace vexaline
