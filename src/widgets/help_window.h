// The keys of a screen explained: a window of help over the screen, opened
// by F1, or Ctrl-G where the terminal keeps F1 for its own help.
#pragma once

#include <string_view>
#include <vector>

#include "platform/console.h"

namespace vexaline {

// One line of a help page: keys and what they do, or, with no keys, a line of
// prose across the window.
struct HelpLine {
    std::string_view keys;
    std::string_view meaning;
};

struct HelpPage {
    std::string_view title;
    std::vector<HelpLine> lines;
};

// What a help page can hold: lines, and characters of keys and of meaning.
inline constexpr int kMostHelpLines = 16;
inline constexpr int kHelpKeysWidth = 13;
inline constexpr int kHelpMeaningWidth = 53;
inline constexpr int kHelpProseWidth = kHelpKeysWidth + 1 + kHelpMeaningWidth;

// F1 and Ctrl-G.
bool IsHelpKey(KeyCode key);

// Shows the page in a window over the screen, waits for any key and gives the
// screen back as it was: every cell, the colours, the cursor. The key is used
// up. A page larger than the window is a programming error.
void ShowHelpWindow(Console& console, const HelpPage& page);

// The keyboard of a screen that explains its keys: a help key shows the page,
// and the wait goes on as if no key had been pressed, so the screen's edit
// goes on where it was. The key that closes the window, a paste too, is used
// up by it. The other reads (the pauses) are the console's own, and so is
// the text of the last paste read.
class HelpKeyboard final : public Keyboard {
  public:
    HelpKeyboard(Console& console, const HelpPage& page) : console_(console), page_(page) {}

    KeyCode WaitForKeyPress() override;
    std::optional<KeyCode> ReadKeyIfAny() override { return console_.keyboard.ReadKeyIfAny(); }
    std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) override {
        return console_.keyboard.WaitForKeyPressUntil(monotonicDeadline);
    }
    std::optional<KeyCode> NextKeyUntil(double monotonicDeadline) override {
        return console_.keyboard.NextKeyUntil(monotonicDeadline);
    }
    const Text& PastedText() const override { return console_.keyboard.PastedText(); }

  private:
    Console& console_;
    const HelpPage& page_;
};

// A console whose keyboard explains the keys of one screen; the screen is
// given `console` in place of the one it came from.
struct ConsoleWithHelp {
    ConsoleWithHelp(Console& plain, const HelpPage& page)
        : keyboard(plain, page), console{plain.screen,      keyboard,    plain.clock,
                                         plain.environment, plain.files, plain.display} {}
    ConsoleWithHelp(const ConsoleWithHelp&) = delete;
    ConsoleWithHelp& operator=(const ConsoleWithHelp&) = delete;

    HelpKeyboard keyboard;
    Console console;
};

}  // namespace vexaline
