// "Press any key to continue..." between screens.
#include "widgets/wait_for_key.h"

#include <string_view>

#include "widgets/help_bar.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

constexpr std::string_view kPrompt = "Press any key to continue...";
// Below rows 3 to 22, where delivery shows a page of the letter, so the prompt overwrites none of
// its lines.
constexpr int kPromptRow = 25;
constexpr int kPromptColumn = 5;

}  // namespace

void WaitForKey(Console& console) {
    TextScreen& screen = console.screen;
    screen.SetColour(palette::kHelpBar);
    BlankBottomRows(screen);
    screen.MoveCursor(kPromptRow, kPromptColumn);
    screen.Write(kPrompt);
    WaitForKeyPressNotPaste(console.keyboard);
    // These colours outlast the call, so a caller that draws in others sets them again, as
    // delivery does after each full page.
    screen.SetColour(palette::kText, palette::kLetterBorder);
    screen.Clear();
}

}  // namespace vexaline
