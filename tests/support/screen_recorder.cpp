/*
 * Forwards each call to the script keyboard and records the screen first when the call is a wait.
 * A wait that returns adds one entry to each of the three lists, which keeps their indexes in
 * step.
 */
#include "support/screen_recorder.h"

namespace vexaline::testing {

void ScreenRecorder::Record() {
    snapshots.push_back(screen_);
    waits.push_back(
        {screen_.CursorRow(), screen_.CursorColumn(), screen_.CursorVisible(), screen_.Shape()});
    if (beforeWait) {
        beforeWait(static_cast<int>(waits.size()));
    }
}

KeyCode ScreenRecorder::WaitForKeyPress() {
    Record();
    KeyCode key = script_.WaitForKeyPress();
    keys.emplace_back(key);
    return key;
}

std::optional<KeyCode> ScreenRecorder::WaitForKeyPressUntil(double monotonicDeadline) {
    Record();
    std::optional<KeyCode> key = script_.WaitForKeyPressUntil(monotonicDeadline);
    keys.push_back(key);
    return key;
}

std::optional<KeyCode> ScreenRecorder::NextKeyUntil(double monotonicDeadline) {
    // A deadline long past peeks without moving the scripted clock; a key already there is no wait
    // and leaves no record.
    if (std::optional<KeyCode> waiting = script_.NextKeyUntil(-1)) {
        return waiting;
    }
    Record();
    std::optional<KeyCode> key = script_.NextKeyUntil(monotonicDeadline);
    keys.push_back(key);
    return key;
}

}  // namespace vexaline::testing
