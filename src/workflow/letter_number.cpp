// The number field of form letter 1.
#include "workflow/letter_number.h"

#include "widgets/edit_field.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

const Text kDigits = U"0123456789";
const Text kOfferedNumber = U"1 ";
// The body lines stand from column 5, so line position p is column p + 4.
constexpr int kBodyColumnOffset = 4;
constexpr int kFieldWidth = 2;

}  // namespace

Text NumberedLine(const Text& line, const Text& number) {
    Text numbered = line;
    std::size_t digit = line.find_first_of(kDigits);
    for (std::size_t i = 0; digit != Text::npos && i < number.size() && digit + i < line.size();
         ++i) {
        numbered[digit + i] = number[i];
    }
    return numbered;
}

KeyCode EditLetterNumber(Console& console, const TextList& letterBody, int bodyLineCount,
                         std::optional<Text>& number) {
    if (bodyLineCount < kNumberLine) {
        return Key::Enter;
    }
    std::size_t digit = letterBody[kNumberLine].find_first_of(kDigits);
    if (digit == Text::npos) {
        return Key::Enter;
    }
    int firstColumn = static_cast<int>(digit) + 1 + kBodyColumnOffset;
    int lastColumn = firstColumn + kFieldWidth - 1;
    if (lastColumn > kScreenColumns) {
        return Key::Enter;  // a digit that far right has no room for the field on the row
    }

    TextScreen& screen = console.screen;
    int row = screen.CursorRow() - 1;
    if (!number) {
        number = kOfferedNumber;
    }
    screen.SetColour(palette::kField);
    screen.MoveCursor(row, firstColumn);
    KeyCode endKey = EditField(console, *number, firstColumn, lastColumn);
    screen.ShowCursor(false);
    screen.MoveCursor(row, firstColumn);
    screen.SetColour(palette::kText);
    screen.Write(*number);
    screen.WriteBlanks(1);
    return endKey;
}

}  // namespace vexaline
