// A short pause after an entry, cut short by a key. The deadline lies on the
// monotonic clock, so a pause across midnight ends on time.
#include "widgets/pause_or_key.h"

namespace vexaline {

namespace {

bool BelongsToTheNextEntry(KeyCode key) {
    return IsCharacterKey(key) || key == Key::Paste;
}

}  // namespace

void PauseOrKey(Console& console, float seconds) {
    Keyboard& keyboard = console.keyboard;
    double deadline = console.clock.MonotonicSeconds() + static_cast<double>(seconds);
    // A key typed ahead ends the pause at once. The wait may come back early
    // without a key (a resize); it sleeps again until the deadline.
    std::optional<KeyCode> key = keyboard.NextKeyUntil(deadline);
    while (!key && console.clock.MonotonicSeconds() < deadline) {
        key = keyboard.NextKeyUntil(deadline);
    }
    if (key && !BelongsToTheNextEntry(*key)) {
        keyboard.ReadKeyIfAny();
    }
}

}  // namespace vexaline
