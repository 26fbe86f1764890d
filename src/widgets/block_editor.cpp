// The block editor: one field per line, Enter/Down to the next line, Up to the
// previous one, Esc to erase a line and F10 to finish. A paste flows on over
// the empty lines below the cursor's.
#include "widgets/block_editor.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "widgets/edit_field.h"
#include "widgets/flowed_paste.h"
#include "widgets/help_bar.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

// The help bar while a block is written; it fills row 24 to column 80.
constexpr std::string_view kBlockEditorKeys =
    " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when ready.";

// Where the lead text, if any, starts: after a line's opening blanks.
constexpr int kLeadTextPosition = kBlockLineIndent + 1;
constexpr std::size_t kPreparedLength = 80;

// The working string for a line: the line itself, or for an empty one 80
// blanks with the lead text from position 5.
Text PreparedLine(const Text& line, const Text& leadText) {
    if (!line.empty()) {
        return line;
    }
    Text prepared(kPreparedLength, U' ');
    std::size_t room = kPreparedLength - (kLeadTextPosition - 1);
    prepared.replace(kLeadTextPosition - 1, std::min(leadText.size(), room),
                     leadText.substr(0, room));
    return prepared;
}

void CheckTheBlockFits(const TextList& lines, int topRow, int leftColumn, int width,
                       int maximumLines) {
    if (width < 1 || leftColumn + width - 1 > kScreenColumns) {
        throw std::logic_error("EditBlock: lines of " + std::to_string(width) +
                               " columns from column " + std::to_string(leftColumn) +
                               " do not fit on the screen");
    }
    if (maximumLines < 1 || maximumLines > lines.Capacity()) {
        throw std::logic_error("EditBlock: " + std::to_string(maximumLines) +
                               " lines asked of a list of " + std::to_string(lines.Capacity()));
    }
    int lastRow = topRow + maximumLines - 1;
    if (lastRow > kScreenRows) {
        throw std::logic_error("EditBlock: a block of " + std::to_string(maximumLines) +
                               " lines from row " + std::to_string(topRow) + " would end on row " +
                               std::to_string(lastRow));
    }
}

// The empty lines right after a line, up to the block's last: what a paste may fill.
int EmptyLinesAfter(const TextList& lines, int line, int maximumLines) {
    int empty = 0;
    while (line + empty < maximumLines && lines[line + empty + 1].empty()) {
        ++empty;
    }
    return empty;
}

}  // namespace

void ShowBlockLines(TextScreen& screen, const TextList& lines, int width, int maximumLines) {
    const int topRow = screen.CursorRow();
    const int leftColumn = screen.CursorColumn();
    CheckTheBlockFits(lines, topRow, leftColumn, width, maximumLines);
    for (int line = 1; line <= maximumLines; ++line) {
        if (!lines[line].empty()) {
            ShowLeftField(screen, topRow + line - 1, leftColumn, width, lines[line]);
        }
    }
    screen.MoveCursor(topRow, leftColumn);
}

KeyCode EditBlock(Platform& platform, TextList& lines, Text& leadText, int& lineCounter, int width,
                  int maximumLines) {
    TextScreen& screen = platform.screen;
    const int topRow = screen.CursorRow();
    const int leftColumn = screen.CursorColumn();
    const int lastColumn = leftColumn + width - 1;
    CheckTheBlockFits(lines, topRow, leftColumn, width, maximumLines);
    ShowHelpBar(platform, kBlockEditorKeys);

    const int counterBefore = lineCounter;
    int line = 1;
    int linesReached = 0;
    // Where the cursor goes on after a paste, instead of the line's start.
    std::optional<int> resumePosition;
    std::optional<BlockAfterPaste> paste;
    PasteBeyondField flowOn = [&](const Text& working, int position,
                                  const std::vector<Text>& pasted) {
        paste = FlowedPaste(working, position, pasted, EmptyLinesAfter(lines, line, maximumLines));
        return paste.has_value();
    };
    for (;;) {
        const int row = topRow + line - 1;
        // The line is edited in place, and counted as far as the user has
        // gone, so that a stop at any moment finds the block as it stands.
        lines[line] = PreparedLine(lines[line], leadText);
        lineCounter = counterBefore + std::max(linesReached, line);
        // Just after the lead text; a start right of the field is its last
        // position anyway, so it is kept on the screen.
        int startColumn = leftColumn + kLeadTextPosition - 1 + static_cast<int>(leadText.size());
        if (resumePosition) {
            startColumn = leftColumn + *resumePosition - 1;
            resumePosition.reset();
        }
        screen.SetColour(palette::kField);
        screen.MoveCursor(row, std::min(startColumn, kScreenColumns));
        KeyCode endKey = EditField(platform, lines[line], leftColumn, lastColumn, flowOn);

        ShowLeftField(screen, row, leftColumn, width, lines[line]);
        leadText.clear();

        switch (endKey) {
            case Key::Paste: {
                // The lines it filled count as reached, as if the user had
                // gone down to the last of them; typing goes on after it.
                const int lastFilled = line + static_cast<int>(paste->lines.size()) - 1;
                for (int filled = line; filled <= lastFilled; ++filled) {
                    lines[filled] = paste->lines[static_cast<std::size_t>(filled - line)];
                    ShowLeftField(screen, topRow + filled - 1, leftColumn, width, lines[filled]);
                }
                linesReached = std::max(linesReached, lastFilled);
                line += paste->cursorLine;
                resumePosition = paste->cursorPosition;
                break;
            }
            case Key::Enter:
            case Key::Down:
            case Key::F10:
                line = std::min(line + 1, maximumLines);
                linesReached = std::max(linesReached, line);
                if (endKey == Key::F10) {
                    lineCounter = counterBefore + linesReached;
                    return endKey;
                }
                break;
            case Key::Up:
                line = std::max(line - 1, 1);
                break;
            case Key::Esc:
                lines[line].clear();
                break;
            case Key::PgUp:
                return endKey;  // back to the screen before, the block as it stands
            default:
                platform.display.Bell();
                break;
        }
    }
}

}  // namespace vexaline
