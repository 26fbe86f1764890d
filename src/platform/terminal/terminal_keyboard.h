// The keyboard of the real terminal. It shows the model before every wait, so
// the terminal is up to date exactly when the user looks, and waits in poll()
// on the terminal and the signals' self-pipe: no CPU while the user thinks.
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

  private:
    // Waits up to timeoutMilliseconds (-1: no limit) for the terminal or a
    // signal; reads what came. Throws StopRequest for a stop signal.
    void WaitForInput(int timeoutMilliseconds);
    void ServiceSignals();
    std::optional<KeyCode> TakeQueuedKey();  // the oldest key read, if any

    Terminal& terminal_;
    const Clock& clock_;
    std::deque<KeyCode> keys_;
};

}  // namespace vexaline
