/*
 * Copies the screen before passing a wait on to the wrapped keyboard, so the copy survives
 * whatever the program draws next.
 */
#include "support/snapshot_keyboard.h"

namespace vexaline::testing {

KeyCode SnapshotKeyboard::WaitForKeyPress() {
    snapshots.push_back(screen_);
    return keys_.WaitForKeyPress();
}

// A poll does not wait, so it leaves no snapshot.
std::optional<KeyCode> SnapshotKeyboard::ReadKeyIfAny() {
    return keys_.ReadKeyIfAny();
}

std::optional<KeyCode> SnapshotKeyboard::WaitForKeyPressUntil(double monotonicDeadline) {
    snapshots.push_back(screen_);
    return keys_.WaitForKeyPressUntil(monotonicDeadline);
}

}  // namespace vexaline::testing
