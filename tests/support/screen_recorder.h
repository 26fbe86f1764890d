// Screens as the user saw them: a keyboard that plays a TestConsole's script
// and keeps a copy of the model screen at every key the program waits for,
// for tests of screens that a later clear would wipe.
#pragma once

#include <string>
#include <vector>

#include "support/test_console.h"

namespace vexaline::testing {

class ScreenRecorder final : public Keyboard {
    TestConsole& test_;  // first: the console below is built from it

  public:
    explicit ScreenRecorder(TestConsole& test)
        : test_(test), console{test.screen,      *this,      test.clock,
                               test.environment, test.files, test.display} {}

    KeyCode WaitForKeyPress() override {
        seen.push_back(test_.screen);
        return test_.keyboard.WaitForKeyPress();
    }
    std::optional<KeyCode> ReadKeyIfAny() override { return test_.keyboard.ReadKeyIfAny(); }
    std::optional<KeyCode> WaitForKeyPressUntil(double deadline) override {
        seen.push_back(test_.screen);
        return test_.keyboard.WaitForKeyPressUntil(deadline);
    }

    Console console;  // the TestConsole's parts with this keyboard
    // The screen at each wait, in order.
    std::vector<TextScreen> seen;
};

// A stretch of a screen's row as UTF-8, trailing blanks removed.
std::string RowText(const TextScreen& screen, int row, int firstColumn = 1,
                    int length = kScreenColumns);
// "fg/bg" of one cell, as in "15/0".
std::string CellColours(const TextScreen& screen, int row, int column);

}  // namespace vexaline::testing
