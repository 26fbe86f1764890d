// What the terminal's key reader hands over in one read (characters and the
// function keys it recognised), turned into the PC's key codes. An Esc that
// arrives together with what follows it is not a key of its own: with a
// character or a function key it is one Alt combination, with the rest of a
// sequence the terminal's entry does not list it is one unlisted key.
#pragma once

#include <deque>
#include <optional>
#include <span>

#include "platform/key_code.h"

namespace vexaline {

struct KeyEvent {
    // A character, as the terminal sent it (before Delete becomes Backspace).
    static KeyEvent Character(char32_t character) { return {false, character, std::nullopt}; }
    // A function key: its PC code, or nothing for a key the PC keyboard lacks.
    static KeyEvent Function(std::optional<KeyCode> key) { return {true, 0, key}; }

    bool isFunction = false;
    char32_t character = 0;
    std::optional<KeyCode> key;
};

// A character key: its code point, except that DEL (^?) is Backspace like
// ^H, a line feed is Enter like a carriage return, and Ctrl-D is F10: it ends
// what is being written, as in mail, where a terminal keeps F10 for its menu.
KeyCode KeyForCharacter(char32_t character);

// The PC's code for Alt with a character or an extended key: minus the scan
// code of the key, Key::Unlisted for one the PC keyboard has no code for.
KeyCode AltKeyFor(const KeyEvent& event);

// Appends the keys of one read's events, in order. Function keys the PC lacks
// are dropped.
void AppendKeys(std::span<const KeyEvent> events, std::deque<KeyCode>& keys);

}  // namespace vexaline
