/*
 * Records the cursor before each blocking wait and passes the wait on to the scripted keyboard,
 * and offers helpers that paint cells and report which columns have a given colour. A test can
 * paint from beforeWait and later use ColumnsInColour to see which cells kept the paint.
 */
#include "support/watching_keyboard.h"

#include "support/key_script.h"

namespace vexaline::testing {

void WatchingKeyboard::Watch() {
    // The cursor is noted before the hook runs, so nothing the hook does to the screen alters this
    // entry.
    waits.push_back(
        {screen_.CursorRow(), screen_.CursorColumn(), screen_.CursorVisible(), screen_.Shape()});
    if (beforeWait) {
        beforeWait(static_cast<int>(waits.size()));
    }
}

KeyCode WatchingKeyboard::WaitForKeyPress() {
    Watch();
    return script_.WaitForKeyPress();
}

std::optional<KeyCode> WatchingKeyboard::WaitForKeyPressUntil(double monotonicDeadline) {
    Watch();
    return script_.WaitForKeyPressUntil(monotonicDeadline);
}

void WatchedConsole::Play(std::string_view script) {
    for (KeyCode key : ParseKeys(script)) {
        t.keyboard.Key(key);
    }
}

void Fill(TextScreen& screen, int row, int firstColumn, int lastColumn, char32_t character,
          int foreground, int background) {
    int foregroundInForce = screen.Foreground();
    int backgroundInForce = screen.Background();
    int cursorRow = screen.CursorRow();
    int cursorColumn = screen.CursorColumn();
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // A zero character keeps the one already in the cell, which is what Recolour relies on.
        char32_t shown = character ? character : screen.At(row, column).character;
        screen.SetColour(foreground, background);
        // Each cell is addressed afresh, so it does not matter where Write leaves the cursor.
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

std::string ColumnsInColour(const TextScreen& screen, int row, int foreground, int background) {
    std::string columns;
    // Columns count from 1, so 0 can mean that no run is open. With matches at 5 to 9 and 12,
    // column 10 closes "5-9" and column 13 adds ",12".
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
    // A run that reaches the last column meets no mismatch to close it.
    closeRun(kScreenColumns);
    return columns;
}

}  // namespace vexaline::testing
