// A short pause after an entry, cut short by a key. The deadline lies on the
// monotonic clock, so a pause across midnight ends on time.
#include "widgets/pause_or_key.h"

namespace vexaline {

void PauseOrKey(Console& console, float seconds) {
    double deadline = console.clock.MonotonicSeconds() + static_cast<double>(seconds);
    // A key typed ahead ends the pause at once, and is used up here rather
    // than by the next entry.
    if (console.keyboard.ReadKeyIfAny()) {
        return;
    }
    // The wait may come back early without a key (a resize); it sleeps again
    // until the deadline.
    while (console.clock.MonotonicSeconds() < deadline) {
        if (console.keyboard.WaitForKeyPressUntil(deadline)) {
            return;
        }
    }
}

}  // namespace vexaline
