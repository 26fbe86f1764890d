// The screens the user saw: a keyboard between the program and the key script
// that, at every wait for a key, keeps a copy of the model screen and notes the
// cursor, and can act on the screen just before the wait (to mark cells and
// see later which ones the program drew again).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "support/screen_text.h"
#include "support/test_console.h"

namespace vexaline::testing {

struct CursorAtWait {
    int row;
    int column;
    bool visible;
    CursorShape shape;
};

class ScreenRecorder final : public Keyboard {
  public:
    ScreenRecorder(TextScreen& screen, Keyboard& script) : screen_(screen), script_(script) {}

    KeyCode WaitForKeyPress() override;
    std::optional<KeyCode> ReadKeyIfAny() override { return script_.ReadKeyIfAny(); }
    std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) override;
    // A wait only when no key is there already.
    std::optional<KeyCode> NextKeyUntil(double monotonicDeadline) override;
    const Text& PastedText() const override { return script_.PastedText(); }

    // The screen as it stood at each wait, oldest first.
    std::vector<TextScreen> snapshots;
    // The cursor at each wait, oldest first.
    std::vector<CursorAtWait> waits;
    // What each wait returned, oldest first (nothing: a wait whose time ran
    // out): snapshots[i] is the screen the key keys[i] was pressed on.
    std::vector<std::optional<KeyCode>> keys;
    // Runs before the program's wait number n (counted from 1) goes on, after
    // the screen was kept.
    std::function<void(int waitNumber)> beforeWait;

  private:
    void Record();

    TextScreen& screen_;
    Keyboard& script_;
};

// The test console with the recorder in its bundle; keys are queued on the
// script keyboard, as in TestConsole.
struct WatchedConsole {
    TestConsole t;
    ScreenRecorder watcher{t.screen, t.keyboard};
    Console console = ConsoleWith(t.files);

    // The same bundle with other files: the real file system, or files that
    // look at the screen while they are written.
    Console ConsoleWith(Files& files) {
        return {t.screen, watcher, t.clock, t.environment, files, t.display};
    }

    // Queues a key script (see key_script.h).
    void Play(std::string_view script) { t.keyboard.Play(script); }
};

}  // namespace vexaline::testing
