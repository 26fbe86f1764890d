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
    return script_.WaitForKeyPress();
}

std::optional<KeyCode> ScreenRecorder::WaitForKeyPressUntil(double monotonicDeadline) {
    Record();
    return script_.WaitForKeyPressUntil(monotonicDeadline);
}

std::optional<KeyCode> ScreenRecorder::NextKeyUntil(double monotonicDeadline) {
    if (std::optional<KeyCode> waiting = script_.NextKeyUntil(-1)) {
        return waiting;
    }
    Record();
    return script_.NextKeyUntil(monotonicDeadline);
}

}  // namespace vexaline::testing
