// The keyboard of the real terminal. It shows the model before every wait, so
// the terminal is up to date exactly when the user looks, and waits in poll()
// on the terminal and the signals' self-pipe: no CPU while the user thinks.
// Keys typed while the terminal is too small for the model wait, in order,
// until it is large enough again.
#pragma once

#include <deque>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal.h"

namespace vexaline {

class TerminalKeyboard final : public Keyboard {
  public:
    TerminalKeyboard(Terminal& terminal, const Clock& clock) : terminal_(terminal), clock_(clock) {}

    KeyCode WaitForKeyPress() override;
    std::optional<KeyCode> ReadKeyIfAny() override;
    std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) override;
    std::optional<KeyCode> NextKeyUntil(double monotonicDeadline) override;
    const Text& PastedText() const override { return pasted_; }

  private:
    // Waits up to timeoutMilliseconds (-1: no limit) for the terminal or a
    // signal; reads what came. Throws StopRequest for a stop signal.
    void WaitForInput(int timeoutMilliseconds);
    void ServiceSignals();
    // The oldest key read, if any, and if the model is on view to act on it.
    std::optional<KeyCode> QueuedKey() const;
    std::optional<KeyCode> TakeQueuedKey();
    // The key that is waiting or comes before the deadline, taken or left.
    std::optional<KeyCode> KeyUntil(double monotonicDeadline, bool take);

    Terminal& terminal_;
    const Clock& clock_;
    std::deque<KeyCode> keys_;
    std::deque<Text> pastes_;  // the text of each Key::Paste in keys_, in order
    Text pasted_;              // the text of the last Key::Paste taken
    double lastInputAt_ = 0;   // when bytes last came, on the monotonic clock
};

}  // namespace vexaline
