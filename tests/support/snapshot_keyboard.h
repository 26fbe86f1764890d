// A keyboard that keeps a copy of the screen each time the program waits for
// a key, so a test sees what the user saw before a wait that clears it.
#pragma once

#include <vector>

#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace vexaline::testing {

class SnapshotKeyboard final : public Keyboard {
  public:
    SnapshotKeyboard(const TextScreen& screen, Keyboard& keys) : screen_(screen), keys_(keys) {}

    KeyCode WaitForKeyPress() override;
    std::optional<KeyCode> ReadKeyIfAny() override;
    std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) override;

    // The screen as it stood at each wait, oldest first.
    std::vector<TextScreen> snapshots;

  private:
    const TextScreen& screen_;
    Keyboard& keys_;
};

}  // namespace vexaline::testing
