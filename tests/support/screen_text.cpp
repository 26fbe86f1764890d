/*
 * Reads rows and colours out of a model screen, and paints marks onto it through the same cursor,
 * colour and write calls that drawing uses. The reading functions leave the screen alone; Fill
 * puts back the cursor and colours it changed, so the program under test carries on as if nothing
 * had happened. Rows and columns count from 1.
 */
#include "support/screen_text.h"

namespace vexaline::testing {

std::string RowCells(const TextScreen& screen, int row, int firstColumn, int length) {
    Text text;
    for (int column = firstColumn; column < firstColumn + length; ++column) {
        text.push_back(screen.At(row, column).character);
    }
    return ToUtf8(text);
}

std::string RowText(const TextScreen& screen, int row, int firstColumn, int length) {
    std::string text = RowCells(screen, row, firstColumn, length);
    // For a blank row npos + 1 wraps to 0, and the text becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string CellColours(const TextScreen& screen, int row, int column) {
    const Cell& cell = screen.At(row, column);
    return std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
}

// Character 0 means keep what each cell shows, which is how Recolour uses it. A last column before
// the first paints nothing.
void Fill(TextScreen& screen, int row, int firstColumn, int lastColumn, char32_t character,
          int foreground, int background) {
    int foregroundInForce = screen.Foreground();
    int backgroundInForce = screen.Background();
    int cursorRow = screen.CursorRow();
    int cursorColumn = screen.CursorColumn();
    for (int column = firstColumn; column <= lastColumn; ++column) {
        char32_t shown = character ? character : screen.At(row, column).character;
        screen.SetColour(foreground, background);
        // Set for each cell, so the result does not depend on where the previous Write left the
        // cursor.
        screen.MoveCursor(row, column);
        screen.Write(Text(1, shown));
    }
    screen.SetColour(foregroundInForce, backgroundInForce);
    screen.MoveCursor(cursorRow, cursorColumn);
}

void Recolour(TextScreen& screen, int row, int firstColumn, int lastColumn, int foreground,
              int background) {
    Fill(screen, row, firstColumn, lastColumn, 0, foreground, background);
}

// Gathers matching columns into runs; runStart 0 means that no run is open, which works because
// columns start at 1. With matches in 5 to 9 and 12, column 10 closes "5-9" and column 13 adds
// ",12".
std::string ColumnsInColour(const TextScreen& screen, int row, int foreground, int background) {
    std::string columns;
    int runStart = 0;
    auto closeRun = [&](int lastColumn) {
        if (runStart == 0) {
            return;
        }
        if (!columns.empty()) {
            columns += ",";
        }
        columns += std::to_string(runStart);
        if (lastColumn > runStart) {
            columns += "-" + std::to_string(lastColumn);
        }
        runStart = 0;
    };
    for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        bool matches = cell.foreground == foreground && cell.background == background;
        if (matches && runStart == 0) {
            runStart = column;
        } else if (!matches) {
            closeRun(column - 1);
        }
    }
    // A run that reaches the last column has no mismatch after it to close it.
    closeRun(kScreenColumns);
    return columns;
}

}  // namespace vexaline::testing
