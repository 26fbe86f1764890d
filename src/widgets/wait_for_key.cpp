// "Press any key to continue..." between screens.
#include "widgets/wait_for_key.h"

#include <string_view>

#include "widgets/help_bar.h"

namespace vexaline {

namespace {

constexpr std::string_view kPrompt = "Press any key to continue...";
constexpr int kPromptRow = 25;
constexpr int kPromptColumn = 5;
constexpr int kPromptForeground = 14;
constexpr int kPromptBackground = 4;
constexpr int kTextForeground = 11;
constexpr int kTextBackground = 5;
constexpr int kBorder = 1;

}  // namespace

void WaitForKey(Console& console) {
    TextScreen& screen = console.screen;
    screen.SetColour(kPromptForeground, kPromptBackground);
    BlankBottomRows(screen);
    screen.MoveCursor(kPromptRow, kPromptColumn);
    screen.Write(kPrompt);
    console.keyboard.WaitForKeyPress();
    screen.SetColour(kTextForeground, kTextBackground, kBorder);
    screen.Clear();
}

}  // namespace vexaline
