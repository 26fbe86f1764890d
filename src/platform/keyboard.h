// The keyboard, read without echo. Every wait blocks; nothing polls.
#pragma once

#include <optional>

#include "platform/key_code.h"
#include "platform/text.h"

namespace vexaline {

class Keyboard {
  public:
    virtual ~Keyboard() = default;

    // Waits for one whole key press, ordinary or extended.
    virtual KeyCode WaitForKeyPress() = 0;
    // A key that is already waiting, or nothing; never waits.
    virtual std::optional<KeyCode> ReadKeyIfAny() = 0;
    // Waits for a key until the monotonic clock (Clock::MonotonicSeconds)
    // reaches the deadline; nothing when the time is over first.
    virtual std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) = 0;
    // As WaitForKeyPressUntil, but the key stays where it is, to be read
    // next: a pause that a key cuts short may leave it to the entry after it.
    virtual std::optional<KeyCode> NextKeyUntil(double monotonicDeadline) = 0;
    // The text of the paste that the last Key::Paste read brought (see
    // PastedText in pasted_text.h): line breaks as "\n", no other control.
    virtual const Text& PastedText() const = 0;
};

// Waits for a key press where any key goes on ("Press any key"): a paste is
// no key press, and is ignored whole.
inline KeyCode WaitForKeyPressNotPaste(Keyboard& keyboard) {
    for (;;) {
        if (KeyCode key = keyboard.WaitForKeyPress(); key != Key::Paste) {
            return key;
        }
    }
}

}  // namespace vexaline
