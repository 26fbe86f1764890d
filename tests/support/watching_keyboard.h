// A keyboard between the program and the key script that notes the cursor at
// every wait for a key, and can act on the screen just before a wait (to mark
// cells and see later which ones the program drew again).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "support/test_console.h"

namespace vexaline::testing {

struct CursorAtWait {
    int row;
    int column;
    bool visible;
    CursorShape shape;
};

class WatchingKeyboard final : public Keyboard {
  public:
    WatchingKeyboard(Keyboard& script, TextScreen& screen) : script_(script), screen_(screen) {}

    KeyCode WaitForKeyPress() override;
    std::optional<KeyCode> ReadKeyIfAny() override { return script_.ReadKeyIfAny(); }
    std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) override;

    std::vector<CursorAtWait> waits;
    // Runs before the program's wait number n (counted from 1) goes on.
    std::function<void(int waitNumber)> beforeWait;

  private:
    void Watch();

    Keyboard& script_;
    TextScreen& screen_;
};

// The test console with the watching keyboard in its bundle; keys are queued
// on the script keyboard, as in TestConsole.
struct WatchedConsole {
    TestConsole t;
    WatchingKeyboard watcher{t.keyboard, t.screen};
    Console console{t.screen, watcher, t.clock, t.environment, t.files, t.display};

    // Queues a key script (see key_script.h).
    void Play(std::string_view script);
};

// Paints columns first to last of a row with their characters in another
// colour, leaving the colours in force and the cursor as they were.
void Recolour(TextScreen& screen, int row, int firstColumn, int lastColumn, int foreground,
              int background);

// Fills a stretch of a row with one character in one colour, as above.
void Fill(TextScreen& screen, int row, int firstColumn, int lastColumn, char32_t character,
          int foreground, int background);

// The columns of a row whose cell has these colours, as "5-9,12".
std::string ColumnsInColour(const TextScreen& screen, int row, int foreground, int background);

}  // namespace vexaline::testing
