// The key-help bar: row 24 names the keys of the current entry, row 25 always
// explains the field editor's keys.
#include "widgets/help_bar.h"

#include <array>
#include <string_view>

namespace vexaline {

namespace {

constexpr int kMessageRow = 24;
constexpr int kEditLineRow = 25;
constexpr int kBarForeground = 14;
constexpr int kBarBackground = 4;
constexpr int kTextForeground = 11;
constexpr int kTextBackground = 5;

constexpr std::string_view kEditLineHelp =
    " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}";

// Row 24's message for modes 1 to 7; mode 6 has none.
// The texts are the program's own, doubled blanks and "Change date, ENTER,
// or  press ENTER" included; they are meant as they stand.
constexpr std::array<std::string_view, 7> kModeMessages = {
    " Enter: [CON] for CONsole(screen),  [PRN] for PRiNter, <filename> for a file.",
    " Enter [CON] CONsole(screen), [PRN] PRiNter, <filename> File, [END] End Prog",
    " Enter <name> or press ESC key to erase, press F10 when done.",
    " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when ready.",
    " Enter data. ENTER/DOWN=next field. UP=prev field. ESC=erase field. F10=cont.",
    "",
    " Change date, ENTER,  or  press ENTER for the default.",
};

}  // namespace

void BlankBottomRows(TextScreen& screen) {
    for (int row : {kMessageRow, kEditLineRow}) {
        screen.MoveCursor(row, 1);
        screen.ShowCursor(false);
        screen.WriteBlanks(kScreenColumns);
    }
}

void ShowHelpBar(Console& console, int mode) {
    TextScreen& screen = console.screen;
    screen.SetColour(kBarForeground, kBarBackground);
    BlankBottomRows(screen);
    if (mode >= 1 && mode <= static_cast<int>(kModeMessages.size())) {
        std::string_view message = kModeMessages[static_cast<std::size_t>(mode - 1)];
        if (!message.empty()) {
            screen.MoveCursor(kMessageRow, 1);
            screen.Write(message);
        }
    }
    screen.MoveCursor(kEditLineRow, 1);
    screen.Write(kEditLineHelp);
    screen.SetColour(kTextForeground, kTextBackground);
}

}  // namespace vexaline
