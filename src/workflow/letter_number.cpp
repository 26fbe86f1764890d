// The number field of form letter 1.
#include "workflow/letter_number.h"

#include "platform/stop_request.h"
#include "widgets/edit_field.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

constexpr int kNumberLine = 3;
const Text kDigits = U"0123456789";
const Text kOfferedNumber = U"1 ";
// The body lines stand from column 5, so line position p is column p + 4.
constexpr int kBodyColumnOffset = 4;
constexpr int kFieldWidth = 2;

// The number overwrites the line from the digit on, one character for each of
// its characters, never past the line's end: the line keeps its length.
void OverwriteLetterNumber(Text& line, std::size_t position, const Text& number) {
    for (std::size_t i = 0; i < number.size() && position + i < line.size(); ++i) {
        line[position + i] = number[i];
    }
}

}  // namespace

void EditLetterNumber(Console& console, TextList& letterBody, int bodyLineCount) {
    if (bodyLineCount < kNumberLine) {
        return;
    }
    Text& line = letterBody[kNumberLine];
    std::size_t digit = line.find_first_of(kDigits);
    if (digit == Text::npos) {
        return;
    }
    int firstColumn = static_cast<int>(digit) + 1 + kBodyColumnOffset;
    int lastColumn = firstColumn + kFieldWidth - 1;
    if (lastColumn > kScreenColumns) {
        return;  // a digit that far right has no room for the field on the row
    }

    TextScreen& screen = console.screen;
    int row = screen.CursorRow() - 1;
    Text number = kOfferedNumber;
    screen.SetColour(palette::kField);
    screen.MoveCursor(row, firstColumn);
    try {
        EditField(console, number, firstColumn, lastColumn);
    } catch (const StopRequest&) {
        // The number typed so far belongs to the letter that is saved on a stop.
        OverwriteLetterNumber(line, digit, number);
        throw;
    }
    screen.ShowCursor(false);
    screen.MoveCursor(row, firstColumn);
    screen.SetColour(palette::kText);
    screen.Write(number);
    screen.WriteBlanks(1);
    OverwriteLetterNumber(line, digit, number);
}

}  // namespace vexaline
