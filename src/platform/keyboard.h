// The keyboard, read without echo. Every wait blocks; nothing polls.
#pragma once

#include <optional>

#include "platform/key_code.h"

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
};

}  // namespace vexaline
