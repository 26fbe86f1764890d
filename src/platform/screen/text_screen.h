// The 80x25 PC colour text screen as a model: cells, colours, cursor, the
// scrolling text window and the PC's rules for writing, wrapping and clearing.
// It knows nothing of terminals; the presenter shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/screen/pc_colour.h"
#include "platform/text/text.h"

namespace vexaline {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// The column where a text starts when it is centred on a row: (80 - its
// length) divided by 2, rounded down.
constexpr int CentredColumn(std::size_t textLength) {
    return (kScreenColumns - static_cast<int>(textLength)) / 2;
}

// Small, as the screen holds two thousand of them: the colours are 0 to 15.
// Eight bytes without padding, so that a cell is copied and stored as one word.
struct Cell {
    char32_t character = U' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    std::uint16_t unused = 0;

    bool operator==(const Cell&) const = default;
};

struct CursorShape {
    int startLine = 6;
    int stopLine = 7;

    bool operator==(const CursorShape&) const = default;
};

class TextScreen {
  public:
    TextScreen();

    // Colours for later text, clearing and scrolling; each is optional.
    // Foreground 0 to 15, background 0 to 7, border 0 to 15.
    void SetColour(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                   std::optional<int> border = std::nullopt);
    void SetColour(PcColour foreground) { SetColour(ColourNumber(foreground)); }
    void SetColour(ColourPair colours, std::optional<PcColour> border = std::nullopt) {
        SetColour(ColourNumber(colours.foreground), ColourNumber(colours.background),
                  border ? std::optional<int>(ColourNumber(*border)) : std::nullopt);
    }

    // Rows 1 to 25, columns 1 to 80; the row must lie in the text window or be 25.
    void MoveCursor(int row, int column);
    void MoveToColumn(int column);  // on the cursor's row
    void ShowCursor(bool visible);
    void SetCursorShape(int startLine, int stopLine);  // scan lines 0 to 31

    // The text window: rows first to last (1 <= first <= last <= 25); the cursor
    // goes to its first row, column 1.
    void SetTextWindow(int firstRow, int lastRow);
    void SetWholeScreenWindow();  // rows 1 to 25

    // Blanks in the current colours over the window and row 25; the cursor goes
    // to the window's first row, column 1.
    void Clear();
    // The background of the last clear (0 before the first): the colour most of
    // the screen stands on, which a monochrome display shows plain.
    int ClearedBackground() const { return clearedBackground_; }

    // Writes at the cursor. Text that does not fit in the rest of the row starts
    // a new line unless the cursor is in column 1; after column 80 only the next
    // character starts a new line.
    void Write(const Text& text);
    void Write(std::string_view utf8);
    void WriteLine(const Text& text);  // text, then a line end
    void WriteLine(std::string_view utf8 = {});
    void LineEnd();
    void WriteBlanks(int count);
    // Blanks up to column n; when the cursor is already past it, a line end first.
    void BlanksToColumn(int column);

    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    bool CursorVisible() const { return cursorVisible_; }
    CursorShape Shape() const { return cursorShape_; }
    int Foreground() const { return foreground_; }
    int Background() const { return background_; }
    int Border() const { return border_; }
    int WindowTop() const { return windowTop_; }
    int WindowBottom() const { return windowBottom_; }

    const Cell& At(int row, int column) const;
    // The 80 cells of a row (1 to 25), column 1 first.
    std::span<const Cell, kScreenColumns> Row(int row) const;

    // How many times the model has changed; lets a presenter skip a quiet screen.
    unsigned long Revision() const { return revision_; }
    // The revision at which a row's cells (1 to 25) last changed: a presenter
    // looks again only at the rows changed since the revision it showed.
    unsigned long RowRevision(int row) const;

    // Brings back everything an earlier copy of the screen held (cells,
    // colours, border, cursor, text window), as one more change.
    void RestoreFrom(const TextScreen& earlier);

  private:
    template <typename Characters>
    void WriteCharacters(const Characters& characters);
    void AdvanceCursor(int cells);
    void ScrollWindowUp();
    void BlankRow(int row);
    Cell& CellAt(int row, int column);
    void Touch() { ++revision_; }
    Cell InColours(char32_t character) const {
        return {character, static_cast<std::uint8_t>(foreground_),
                static_cast<std::uint8_t>(background_)};
    }
    // The row's cells change in the revision that the next Touch makes.
    void MarkRowChanged(int row) {
        rowRevisions_[static_cast<std::size_t>(row - 1)] = revision_ + 1;
    }

    std::array<Cell, kScreenRows * kScreenColumns> cells_{};
    int foreground_ = 7;
    int background_ = 0;
    int border_ = 0;
    int clearedBackground_ = 0;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool wrapPending_ = false;  // a character was written in column 80
    bool cursorVisible_ = false;
    CursorShape cursorShape_{};
    int windowTop_ = 1;
    int windowBottom_ = 24;
    unsigned long revision_ = 0;
    std::array<unsigned long, kScreenRows> rowRevisions_{};
};

}  // namespace vexaline
