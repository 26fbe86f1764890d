/*
 * Keeps the text screen as a grid of cells in memory, with a cursor, current colours and a text
 * window that scrolls. Text and blanks fill the cursor's row a stretch at a time, then
 * AdvanceCursor moves on and LineEnd goes to the next row or scrolls the window. A full row leaves
 * the cursor on the last column with wrapPending_ set, so the line breaks only when more is
 * written. Code that changes cells marks their rows first, so that a reader can tell by
 * RowRevision which rows to look at again.
 */
#include "platform/screen/text_screen.h"

#include <algorithm>
#include <string>

#include "platform/errors/platform_error.h"
#include "platform/screen/fill_by_doubling.h"

namespace vexaline {

namespace {

[[noreturn]] void IllegalCall(const std::string& what) {
    throw PlatformError(ErrorMessage::IllegalFunctionCall, "screen: " + what);
}

// Both ends are allowed: background 8 against 0 to 7 throws with the text "screen: background 8".
void CheckRange(int value, int low, int high, const char* what) {
    if (value < low || value > high) {
        IllegalCall(std::string(what) + " " + std::to_string(value));
    }
}

}  // namespace

TextScreen::TextScreen() = default;

void TextScreen::SetColour(std::optional<int> foreground, std::optional<int> background,
                           std::optional<int> border) {
    // Everything is checked before anything is stored, so a bad border leaves the old foreground
    // and background in place.
    if (foreground) {
        CheckRange(*foreground, 0, 15, "foreground");
    }
    if (background) {
        CheckRange(*background, 0, 7, "background");
    }
    if (border) {
        CheckRange(*border, 0, 15, "border");
    }
    // These two colour only cells written later, so nothing shown changes yet; the border shows at
    // once and needs Touch.
    foreground_ = foreground.value_or(foreground_);
    background_ = background.value_or(background_);
    if (border && *border != border_) {
        border_ = *border;
        Touch();
    }
}

void TextScreen::MoveCursor(int row, int column) {
    CheckRange(row, 1, kScreenRows, "row");
    // The last row can be reached whatever the window is; other rows must lie inside it.
    if (row != kScreenRows && (row < windowTop_ || row > windowBottom_)) {
        IllegalCall("row " + std::to_string(row) + " outside the text window");
    }
    CheckRange(column, 1, kScreenColumns, "column");
    cursorRow_ = row;
    cursorColumn_ = column;
    wrapPending_ = false;
    Touch();
}

void TextScreen::MoveToColumn(int column) {
    MoveCursor(cursorRow_, column);
}

void TextScreen::ShowCursor(bool visible) {
    if (visible != cursorVisible_) {
        cursorVisible_ = visible;
        Touch();
    }
}

void TextScreen::SetCursorShape(int startLine, int stopLine) {
    CheckRange(startLine, 0, 31, "cursor start line");
    CheckRange(stopLine, 0, 31, "cursor stop line");
    cursorShape_ = {startLine, stopLine};
    Touch();
}

void TextScreen::SetTextWindow(int firstRow, int lastRow) {
    CheckRange(firstRow, 1, kScreenRows, "window row");
    // Checked against firstRow, so a window has at least one row, which ScrollWindowUp relies on.
    CheckRange(lastRow, firstRow, kScreenRows, "window row");
    windowTop_ = firstRow;
    windowBottom_ = lastRow;
    cursorRow_ = firstRow;
    cursorColumn_ = 1;
    wrapPending_ = false;
    Touch();
}

void TextScreen::SetWholeScreenWindow() {
    SetTextWindow(1, kScreenRows);
}

void TextScreen::Clear() {
    for (int row = windowTop_; row <= windowBottom_; ++row) {
        BlankRow(row);
    }
    // The last row is cleared too, even when it lies outside the window.
    BlankRow(kScreenRows);
    clearedBackground_ = background_;
    cursorRow_ = windowTop_;
    cursorColumn_ = 1;
    wrapPending_ = false;
    Touch();
}

template <typename Characters>
void TextScreen::WriteCharacters(const Characters& characters) {
    if (characters.empty()) {
        return;
    }
    int room = wrapPending_ ? 0 : kScreenColumns - cursorColumn_ + 1;
    bool atLineStart = cursorColumn_ == 1 && !wrapPending_;
    // Text too long for the rest of the row starts on a new one instead of being split. With 80
    // columns and the cursor at 76 there is room for 5: five characters stay, six move down. At a
    // line start moving would only leave an empty row, so long text is split there.
    if (!atLineStart && static_cast<int>(characters.size()) > room) {
        LineEnd();
    }
    // A row's worth at a time: the cells from the cursor to the row's end
    // take the characters straight, and only a full row wraps.
    std::size_t at = 0;
    while (at < characters.size()) {
        if (wrapPending_) {
            LineEnd();
        }
        auto count = std::min(characters.size() - at,
                              static_cast<std::size_t>(kScreenColumns - cursorColumn_ + 1));
        Cell* cell = &CellAt(cursorRow_, cursorColumn_);
        MarkRowChanged(cursorRow_);
        Cell written = InColours(U' ');
        for (std::size_t k = 0; k < count; ++k) {
            // A plain char may be signed, so this cast is right only for ASCII; Write sends other
            // bytes through ToText first.
            written.character = static_cast<char32_t>(characters[at + k]);
            cell[k] = written;
        }
        AdvanceCursor(static_cast<int>(count));
        at += count;
    }
    Touch();
}

void TextScreen::Write(const Text& text) {
    WriteCharacters(text);
}

// Most of the program's own texts are ASCII, where each byte is its character:
// they go to the cells as they stand, without a decoded copy.
void TextScreen::Write(std::string_view utf8) {
    bool ascii = std::all_of(utf8.begin(), utf8.end(),
                             [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    if (ascii) {
        WriteCharacters(utf8);
    } else {
        WriteCharacters(ToText(utf8));
    }
}

void TextScreen::WriteLine(const Text& text) {
    Write(text);
    LineEnd();
}

void TextScreen::WriteLine(std::string_view utf8) {
    Write(utf8);
    LineEnd();
}

// After an exactly full row this only settles the pending wrap, so WriteLine leaves no empty row
// behind it. When the window scrolls, the cursor keeps its row.
void TextScreen::LineEnd() {
    wrapPending_ = false;
    cursorColumn_ = 1;
    if (cursorRow_ == windowBottom_ || cursorRow_ == kScreenRows) {
        ScrollWindowUp();
    } else {
        ++cursorRow_;
    }
    Touch();
}

// Unlike text, blanks are split at the row's end: 5 from column 79 of 80 put 2 there and 3 on the
// next row. A count of zero or less writes none.
void TextScreen::WriteBlanks(int count) {
    while (count > 0) {
        if (wrapPending_) {
            LineEnd();
        }
        int inRow = std::min(count, kScreenColumns - cursorColumn_ + 1);
        MarkRowChanged(cursorRow_);
        std::fill_n(&CellAt(cursorRow_, cursorColumn_), inRow, InColours(U' '));
        AdvanceCursor(inRow);
        count -= inRow;
    }
    Touch();
}

void TextScreen::BlanksToColumn(int column) {
    CheckRange(column, 1, kScreenColumns, "column");
    // With a wrap pending the last column is already filled although the cursor still stands on
    // it, so comparing columns alone would not be enough.
    if (wrapPending_ || cursorColumn_ > column) {
        LineEnd();
    }
    // Stops just before the column: from 10 to 15 writes 5 blanks and leaves the cursor at 15.
    WriteBlanks(column - cursorColumn_);
}

const Cell& TextScreen::At(int row, int column) const {
    if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
        IllegalCall("cell " + std::to_string(row) + "," + std::to_string(column));
    }
    return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
}

std::span<const Cell, kScreenColumns> TextScreen::Row(int row) const {
    if (row < 1 || row > kScreenRows) {
        IllegalCall("row " + std::to_string(row));
    }
    return std::span<const Cell, kScreenColumns>(
        cells_.data() + static_cast<std::size_t>((row - 1) * kScreenColumns), kScreenColumns);
}

unsigned long TextScreen::RowRevision(int row) const {
    if (row < 1 || row > kScreenRows) {
        IllegalCall("row " + std::to_string(row));
    }
    return rowRevisions_[static_cast<std::size_t>(row - 1)];
}

// Does no range check, unlike At; callers pass a row and column already known to be valid.
Cell& TextScreen::CellAt(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
}

// Past cells just written in the cursor's row: after the last column only
// the next character starts a new line.
void TextScreen::AdvanceCursor(int cells) {
    // Callers never pass more cells than the row has left: 5 from column 76 of 80 gives 81, which
    // becomes column 80 with the wrap pending.
    cursorColumn_ += cells;
    if (cursorColumn_ > kScreenColumns) {
        cursorColumn_ = kScreenColumns;
        wrapPending_ = true;
    }
}

void TextScreen::ScrollWindowUp() {
    auto rowStart = [this](int row) {
        return cells_.begin() + static_cast<std::ptrdiff_t>((row - 1) * kScreenColumns);
    };
    // The ranges overlap, but copying forward to a lower place is sound. In a one-row window
    // nothing is copied and the row is just blanked.
    std::copy(rowStart(windowTop_ + 1), rowStart(windowBottom_ + 1), rowStart(windowTop_));
    for (int row = windowTop_; row < windowBottom_; ++row) {
        MarkRowChanged(row);
    }
    BlankRow(windowBottom_);
}

void TextScreen::BlankRow(int row) {
    MarkRowChanged(row);
    FillByDoubling(&CellAt(row, 1), static_cast<std::size_t>(kScreenColumns), InColours(U' '));
}

void TextScreen::RestoreFrom(const TextScreen& earlier) {
    // The assignment overwrites revision_ too, so the present number is kept first and counted on
    // from: at 40, restoring a screen kept at 12 gives 41, never a number already used.
    const unsigned long revision = revision_;
    *this = earlier;
    revision_ = revision + 1;
    // Any row may differ from what was shown since the earlier screen was kept.
    rowRevisions_.fill(revision_);
}

}  // namespace vexaline
