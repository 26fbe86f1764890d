// The key-help bar: the screen's message, then the field editor's keys.
#include "widgets/help_bar.h"

#include "widgets/palette.h"

namespace vexaline {

namespace {

constexpr int kMessageRow = 24;
constexpr int kEditLineRow = 25;

constexpr std::string_view kEditLineHelp =
    " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}";

}  // namespace

void BlankBottomRows(TextScreen& screen) {
    for (int row : {kMessageRow, kEditLineRow}) {
        screen.MoveCursor(row, 1);
        screen.ShowCursor(false);
        // Blanking the full width lets ShowHelpBar write a short message without padding it; the
        // end of a longer, older one would otherwise stay behind it.
        screen.WriteBlanks(kScreenColumns);
    }
}

void ShowHelpBar(Platform& platform, std::string_view message) {
    TextScreen& screen = platform.screen;
    screen.SetColour(palette::kHelpBar);
    // The bar's colours have to be set before this call, since it paints its blanks in whatever
    // colours are in force.
    BlankBottomRows(screen);
    if (!message.empty()) {
        screen.MoveCursor(kMessageRow, 1);
        screen.Write(message);
    }
    screen.MoveCursor(kEditLineRow, 1);
    screen.Write(kEditLineHelp);
    screen.SetColour(palette::kText);
}

}  // namespace vexaline
