// The key-help bar: row 24 names the keys of the current entry, row 25 always
// explains the field editor's keys.
#include "widgets/help_bar.h"

#include <string_view>

#include "widgets/palette.h"

namespace vexaline {

namespace {

constexpr int kMessageRow = 24;
constexpr int kEditLineRow = 25;

constexpr std::string_view kEditLineHelp =
    " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}";

// The texts are the program's own, doubled blanks and "Change date, ENTER,
// or  press ENTER" included; they are meant as they stand.
std::string_view ModeMessage(HelpBarMode mode) {
    switch (mode) {
        case HelpBarMode::FirstDestination:
            return " Enter: [CON] for CONsole(screen),  [PRN] for PRiNter, <filename> for a file.";
        case HelpBarMode::NextDestination:
            return " Enter [CON] CONsole(screen), [PRN] PRiNter, <filename> File, [END] End Prog";
        case HelpBarMode::Attention:
            return " Enter <name> or press ESC key to erase, press F10 when done.";
        case HelpBarMode::BlockEditor:
            return " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when "
                   "ready.";
        case HelpBarMode::AddressForm:
            return " Enter data. ENTER/DOWN=next field. UP=prev field. ESC=erase field. F10=cont.";
        case HelpBarMode::LetterDate:
            return " Change date, ENTER,  or  press ENTER for the default.";
        case HelpBarMode::EditLineOnly:
            break;
    }
    return {};
}

}  // namespace

void BlankBottomRows(TextScreen& screen) {
    for (int row : {kMessageRow, kEditLineRow}) {
        screen.MoveCursor(row, 1);
        screen.ShowCursor(false);
        screen.WriteBlanks(kScreenColumns);
    }
}

void ShowHelpBar(Console& console, HelpBarMode mode) {
    TextScreen& screen = console.screen;
    screen.SetColour(palette::kHelpBar);
    BlankBottomRows(screen);
    std::string_view message = ModeMessage(mode);
    if (!message.empty()) {
        screen.MoveCursor(kMessageRow, 1);
        screen.Write(message);
    }
    screen.MoveCursor(kEditLineRow, 1);
    screen.Write(kEditLineHelp);
    screen.SetColour(palette::kText);
}

}  // namespace vexaline
