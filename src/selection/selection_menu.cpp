#include "selection/selection_menu.h"

#include <algorithm>
#include <string_view>

#include "selection/selection_file.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

constexpr std::string_view kHeading = "Please make your selection from below:";
constexpr std::string_view kLabelPad = "     ";
constexpr std::string_view kTitleLead = "..... ";
constexpr std::string_view kAddYourOwn = "..... Add your own.";
// "Selection" with a capital S here, unlike the line that confirms it: meant.
constexpr std::string_view kPrompt = "Your Selection: ";
constexpr std::string_view kAddYourOwnMessage =
    "You will have to add new information to the data file";
constexpr std::string_view kSelectionHeading = "Your selection is as follows: ";
constexpr char32_t kRuleCharacter = U'=';
constexpr int kRuleLength = 79;

constexpr int kHeadingRow = 4;
constexpr int kMenuColumn = 10;
constexpr int kLoadedLineColumn = 5;
// Entry i stands on row 5 + i. With n titles listed the add-your-own line
// stands on row n + 6, row n + 7 stays empty and the prompt is on row n + 8.
constexpr int MenuRow(int number) {
    return 5 + number;
}
constexpr int kPromptBelowAddYourOwn = 2;
// The prompt must stay inside the text window, so at most 16 titles are listed.
constexpr int kLastPromptRow = 24;
constexpr int kMostTitlesShown = kLastPromptRow - MenuRow(1) - kPromptBelowAddYourOwn;
// Only the digit keys 1 to 9 choose.
constexpr int kMostChoices = 9;

Text Label(int number) {
    return ToText(kLabelPad) + U"  <" + ToText(std::to_string(number)) + U"> ";
}

// One menu row: the label in colour 15, then the dots and the title in colour
// 11, cut at column 80 rather than wrapped onto the next row.
void ShowMenuLine(TextScreen& screen, int row, int number, const Text& text) {
    screen.MoveCursor(row, kMenuColumn);
    screen.SetColour(palette::kEmphasis);
    screen.Write(Label(number));
    screen.SetColour(palette::kText.foreground);
    const int room = kScreenColumns - screen.CursorColumn() + 1;
    screen.WriteLine(text.substr(0, static_cast<std::size_t>(room)));
}

// A digit that chooses, or PgUp where it goes back.
KeyCode WaitForChoiceKey(Keyboard& keyboard, int entryCount, MenuPgUp pgUp) {
    const KeyCode lastKey = '0' + std::min(entryCount + 1, kMostChoices);
    while (true) {
        KeyCode key = keyboard.WaitForKeyPress();
        if ((key >= '1' && key <= lastKey) || (key == Key::PgUp && pgUp == MenuPgUp::GoesBack)) {
            return key;
        }
    }
}

void ShowLoadedLines(TextScreen& screen, const TextList& lines, int stored) {
    const Text rule(kRuleLength, kRuleCharacter);
    screen.LineEnd();
    screen.SetColour(palette::kPrompt);
    screen.WriteLine(rule);
    screen.MoveToColumn(kMenuColumn);
    screen.WriteLine(kSelectionHeading);
    screen.WriteLine(rule);
    screen.SetColour(palette::kText.foreground);
    for (int k = 1; k <= stored; ++k) {
        screen.BlanksToColumn(kLoadedLineColumn);
        screen.WriteLine(lines[k]);
    }
}

}  // namespace

FileChoice ChooseFromFile(Console& console, const std::string& fileName, TextList& lines,
                          MenuPgUp pgUp) {
    TextScreen& screen = console.screen;
    screen.MoveCursor(kHeadingRow, kMenuColumn);
    screen.SetColour(palette::kPrompt);
    screen.WriteLine(kHeading);

    int titlesShown = 0;
    int entryCount = 0;
    {
        std::unique_ptr<SequentialReader> reader = console.files.OpenDataFile(fileName);
        entryCount = ReadTitles(*reader, [&](int number, const Text& title) {
            if (number <= kMostTitlesShown) {
                ShowMenuLine(screen, MenuRow(number), number, ToText(kTitleLead) + title);
                titlesShown = number;
            }
        });
    }
    // The add-your-own line keeps the number N + 1 even when fewer titles are listed.
    const int addYourOwnRow = MenuRow(titlesShown + 1);
    ShowMenuLine(screen, addYourOwnRow, entryCount + 1, ToText(kAddYourOwn));
    screen.LineEnd();

    screen.SetColour(palette::kPrompt);
    screen.MoveCursor(addYourOwnRow + kPromptBelowAddYourOwn, kMenuColumn);
    screen.Write(kPrompt);
    KeyCode key = WaitForChoiceKey(console.keyboard, entryCount, pgUp);
    if (key == Key::PgUp) {
        return FileChoice{.back = true};
    }
    screen.WriteLine(Text(1, static_cast<char32_t>(key)));
    int digit = key - '0';

    if (digit == entryCount + 1) {
        screen.LineEnd();
        screen.MoveToColumn(kMenuColumn);
        screen.WriteLine(kAddYourOwnMessage);
        return FileChoice{};
    }

    int stored = 0;
    {
        std::unique_ptr<SequentialReader> reader = console.files.OpenDataFile(fileName);
        stored = LoadEntry(*reader, digit, lines);
    }
    ShowLoadedLines(screen, lines, stored);
    return FileChoice{digit, stored};
}

}  // namespace vexaline
