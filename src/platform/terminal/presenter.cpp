#include "platform/terminal/presenter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "platform/terminal/sgr_joiner.h"

namespace vexaline {

namespace {

// Cursor styles of Ss (DECSCUSR); the PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

// No real terminal is larger; a pseudo-terminal may be told any size up to
// 65535x65535 (stty), whose frame would not fit in memory. A larger terminal
// is taken to be this large, and the screen stands within that part of it.
constexpr int kLargestRows = 1024;
constexpr int kLargestColumns = 2048;

// Shown where a cell holds a character that does not take exactly one column.
constexpr char32_t kReplacementCharacter = U'\uFFFD';

constexpr std::array<const char*, 2> kNoticeLines = {
    "Vexaline needs a terminal of at least 80x25.",
    "Please make this one larger.",
};

// The character the terminal is sent for a model cell: the code page 437
// glyphs of the control range as their Unicode forms, and nothing that would
// take more or less than one column.
char32_t DisplayedCharacter(char32_t character) {
    if (character < 32 || character == 127) {
        return Cp437Character(static_cast<unsigned char>(character));
    }
    return CharacterWidth(character) == 1 ? character : kReplacementCharacter;
}

std::string Repeated(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

void KeepShortest(std::string& best, std::string candidate, bool& found) {
    if (!found || candidate.size() < best.size()) {
        best = std::move(candidate);
        found = true;
    }
}

// A thin cursor (one or two scan lines) is the overwrite underline; anything
// taller is the insert block.
bool IsThinCursor(CursorShape shape) {
    return shape.stopLine - shape.startLine <= 1;
}

}  // namespace

Presenter::Presenter(TerminalCapabilities capabilities, ColourMode mode, OutputSink& sink)
    : caps_(std::move(capabilities)),
      mode_(mode),
      sink_(sink),
      presentedCells_(static_cast<std::size_t>(kScreenRows * kScreenColumns)) {
    Resize(kScreenRows, kScreenColumns);
}

void Presenter::Resize(int rows, int columns) {
    rows_ = std::clamp(rows, 1, kLargestRows);
    columns_ = std::clamp(columns, 1, kLargestColumns);
    layout_ = LayoutFor(rows_, columns_);
    Invalidate();
}

void Presenter::Invalidate() {
    repaintPending_ = true;
    cursorKnown_ = false;
    attributesKnown_ = false;
    look_.reset();
    cursorStyle_.reset();
}

bool Presenter::ModelRowChanged(const TextScreen& screen, int modelRow) const {
    // Cells without padding compare equal exactly when their bytes do, and a
    // byte comparison of the row is the cheapest part of a present.
    static_assert(std::has_unique_object_representations_v<Cell>);
    std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
    const Cell* presented =
        &presentedCells_[static_cast<std::size_t>((modelRow - 1) * kScreenColumns)];
    return std::memcmp(cells.data(), presented, cells.size_bytes()) != 0;
}

// The terminal row that shows the model row: the model's cells between the border's.
void Presenter::WantedRow(const TextScreen& screen, int modelRow,
                          std::vector<ShownCell>& wanted) const {
    ShownCell border{U' ', AttributesForBorder(screen.Border(), mode_)};
    wanted.assign(static_cast<std::size_t>(columns_), border);
    std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
    for (int column = 0; column < kScreenColumns; ++column) {
        const Cell& cell = cells[static_cast<std::size_t>(column)];
        wanted[static_cast<std::size_t>(layout_.columnOffset + column)] = {
            DisplayedCharacter(cell.character),
            AttributesForCell(cell.foreground, cell.background, screen.Ground(), mode_)};
    }
}

std::vector<Presenter::ShownCell> Presenter::NoticeFrame() const {
    std::vector<ShownCell> frame(static_cast<std::size_t>(rows_ * columns_));
    Text size = ToText("(now " + std::to_string(columns_) + "x" + std::to_string(rows_) + ")");
    std::array<Text, 3> lines = {ToText(kNoticeLines[0]), ToText(kNoticeLines[1]), size};
    int firstRow = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int row = firstRow + static_cast<int>(i);
        if (row >= rows_) {
            break;
        }
        const Text& line = lines[i];
        int length = std::min(static_cast<int>(line.size()), columns_);
        int start = (columns_ - length) / 2;
        for (int k = 0; k < length; ++k) {
            frame[static_cast<std::size_t>(row * columns_ + start + k)].character =
                line[static_cast<std::size_t>(k)];
        }
    }
    return frame;
}

void Presenter::Present(const TextScreen& screen) {
    if (!repaintPending_ && screen.Revision() == presentedRevision_) {
        return;
    }
    std::string out;
    if (layout_.fits) {
        PresentModel(out, screen);
    } else {
        PresentNotice(out);
    }
    PlaceCursor(out, screen);
    presentedRevision_ = screen.Revision();
    if (!out.empty()) {
        sink_.Write(out);
    }
}

void Presenter::PresentLastScreen(const TextScreen& screen) {
    const Cell blank{U' ', screen.At(1, 1).foreground, screen.At(1, 1).background};
    for (int row = 1; row <= kScreenRows; ++row) {
        std::span<const Cell, kScreenColumns> cells = screen.Row(row);
        if (std::any_of(cells.begin(), cells.end(),
                        [&](const Cell& cell) { return cell != blank; })) {
            Present(screen);
            return;
        }
    }
    // Erasing paints the colours in force where the terminal has bce, the
    // terminal's own colours otherwise: blank either way.
    TerminalAttributes clearAttributes =
        AttributesForCell(blank.foreground, blank.background, screen.Ground(), mode_);
    if (!caps_.backColourErase || clearAttributes.reverse) {
        clearAttributes = TerminalAttributes{};
    }
    std::string out;
    Repaint(out, clearAttributes);
    // Whatever comes after this is drawn afresh.
    Invalidate();
    sink_.Write(out);
}

void Presenter::PresentNotice(std::string& out) {
    std::vector<ShownCell> wanted = NoticeFrame();
    if (repaintPending_) {
        Repaint(out, TerminalAttributes{});
    }
    for (int row = 0; row < rows_; ++row) {
        SendRow(out, row, &wanted[static_cast<std::size_t>(row * columns_)]);
    }
}

void Presenter::PresentModel(std::string& out, const TextScreen& screen) {
    // Without colours a new ground changes how every row looks, also the rows
    // that the clear left alone (the title bar above the text window).
    bool groundChanged = mode_ == ColourMode::Monochrome && screen.Ground() != presentedGround_;
    bool everyRow = repaintPending_ || screen.Border() != presentedBorder_ || groundChanged;
    if (repaintPending_) {
        // Clear in the colour most of the terminal will show, where clearing
        // paints it. Clearing paints the background colour only, not reverse
        // video, so a monochrome screen is cleared plain and its reverse cells are sent.
        TerminalAttributes clearAttributes;
        if (caps_.backColourErase) {
            const Cell& first = screen.At(layout_.firstModelRow, 1);
            bool borderFirst = layout_.rowOffset > 0 || layout_.columnOffset > 0;
            TerminalAttributes firstCell =
                borderFirst
                    ? AttributesForBorder(screen.Border(), mode_)
                    : AttributesForCell(first.foreground, first.background, screen.Ground(), mode_);
            if (!firstCell.reverse) {
                clearAttributes = firstCell;
            }
        }
        Repaint(out, clearAttributes);
    }
    int firstShownRow = layout_.rowOffset;
    int lastShownRow = layout_.rowOffset + kScreenRows - layout_.firstModelRow;
    for (int row = 0; row < rows_; ++row) {
        if (row < firstShownRow || row > lastShownRow) {
            if (everyRow) {
                ShownCell border{U' ', AttributesForBorder(screen.Border(), mode_)};
                rowBuffer_.assign(static_cast<std::size_t>(columns_), border);
                SendRow(out, row, rowBuffer_.data());
            }
            continue;
        }
        int modelRow = layout_.firstModelRow + row - layout_.rowOffset;
        if (!everyRow && !ModelRowChanged(screen, modelRow)) {
            continue;
        }
        WantedRow(screen, modelRow, rowBuffer_);
        SendRow(out, row, rowBuffer_.data());
        std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
        std::copy(cells.begin(), cells.end(),
                  presentedCells_.begin() + (modelRow - 1) * kScreenColumns);
    }
    presentedBorder_ = screen.Border();
    presentedGround_ = screen.Ground();
}

void Presenter::Repaint(std::string& out, const TerminalAttributes& clearAttributes) {
    attributesKnown_ = false;
    SetAttributes(out, clearAttributes);
    out += caps_.clearScreen;
    shown_.assign(static_cast<std::size_t>(rows_ * columns_), ShownCell{U' ', clearAttributes});
    cursorKnown_ = true;
    cursorRow_ = 0;
    cursorColumn_ = 0;
    repaintPending_ = false;
}

void Presenter::SendRow(std::string& out, int row, const ShownCell* wanted) {
    ShownCell* shown = &shown_[static_cast<std::size_t>(row * columns_)];
    for (int column = 0; column < columns_; ++column) {
        if (wanted[column] == shown[column]) {
            continue;
        }
        if (int erased = EraseBlanks(out, row, column, wanted); erased > 0) {
            column += erased - 1;
            continue;
        }
        bool bottomRight = row == rows_ - 1 && column == columns_ - 1;
        if (bottomRight && caps_.autoMargin && !caps_.eatsNewline) {
            continue;  // writing there would scroll the whole terminal
        }
        SendCell(out, row, column, wanted[column]);
        shown[column] = wanted[column];
    }
}

bool Presenter::ErasesTo(const TerminalAttributes& attributes) const {
    // Erased cells take the background in force (bce) or the terminal's own
    // colours, but never bold or reverse: only plain blanks can be erased.
    if (attributes.bold || attributes.reverse) {
        return false;
    }
    bool plain = attributes.foreground < 0 && attributes.background < 0;
    return caps_.backColourErase || plain;
}

int Presenter::EraseBlanks(std::string& out, int row, int column, const ShownCell* wanted) {
    const ShownCell& blank = wanted[column];
    if (blank.character != U' ' || !ErasesTo(blank.attributes)) {
        return 0;
    }
    ShownCell* shown = &shown_[static_cast<std::size_t>(row * columns_)];
    // The blanks that have to change from here on, and whether the row is blank to its end.
    int run = 0;
    while (column + run < columns_ && wanted[column + run] == blank &&
           !(shown[column + run] == blank)) {
        ++run;
    }
    int changed = run;
    int end = column + run;
    while (end < columns_ && wanted[end] == blank) {
        changed += shown[end] == blank ? 0 : 1;
        ++end;
    }
    std::string erase;
    int count = 0;
    if (end == columns_ && !caps_.clearToEndOfLine.empty() &&
        changed > static_cast<int>(caps_.clearToEndOfLine.size())) {
        erase = caps_.clearToEndOfLine;
        count = columns_ - column;
    } else if (!caps_.eraseCharacters.empty() && !caps_.cursorRightBy.empty()) {
        // The erase leaves the cursor where it was; stepping over the run costs a move.
        std::string candidate = ExpandCapability(caps_.eraseCharacters, run);
        std::size_t cost = candidate.size() + ExpandCapability(caps_.cursorRightBy, run).size();
        if (static_cast<std::size_t>(run) > cost) {
            erase = std::move(candidate);
            count = run;
        }
    }
    if (count == 0) {
        return 0;
    }
    MoveCursor(out, row, column);
    SetAttributes(out, blank.attributes);
    out += erase;
    std::fill(shown + column, shown + column + count, blank);
    return count;
}

void Presenter::SendCell(std::string& out, int row, int column, const ShownCell& cell) {
    MoveCursor(out, row, column);
    SetAttributes(out, cell.attributes);
    AppendUtf8(out, cell.character);
    if (column == columns_ - 1) {
        cursorKnown_ = false;  // pending wrap: where the cursor is depends on the terminal
    } else {
        ++cursorColumn_;
    }
}

void Presenter::MoveCursor(std::string& out, int row, int column) {
    if (cursorKnown_ && row == cursorRow_ && column == cursorColumn_) {
        return;
    }
    std::string best;
    bool found = false;
    if (!caps_.cursorAddress.empty()) {
        KeepShortest(best, ExpandCapability(caps_.cursorAddress, row, column), found);
    }
    if (cursorKnown_ && row == cursorRow_) {
        int distance = column - cursorColumn_;
        if (!caps_.columnAddress.empty()) {
            KeepShortest(best, ExpandCapability(caps_.columnAddress, column), found);
        }
        if (distance > 0) {
            if (!caps_.cursorRightBy.empty()) {
                KeepShortest(best, ExpandCapability(caps_.cursorRightBy, distance), found);
            }
            if (!caps_.cursorRight.empty()) {
                KeepShortest(best, Repeated(caps_.cursorRight, distance), found);
            }
            // Writing again what the terminal already shows, in the attributes in force.
            std::string rewrite;
            bool canRewrite = attributesKnown_;
            for (int k = cursorColumn_; canRewrite && k < column; ++k) {
                const ShownCell& cell = shown_[static_cast<std::size_t>(row * columns_ + k)];
                canRewrite = cell.attributes == attributes_;
                AppendUtf8(rewrite, cell.character);
            }
            if (canRewrite) {
                KeepShortest(best, rewrite, found);
            }
        } else {
            if (!caps_.cursorLeftBy.empty()) {
                KeepShortest(best, ExpandCapability(caps_.cursorLeftBy, -distance), found);
            }
            if (!caps_.cursorLeft.empty()) {
                KeepShortest(best, Repeated(caps_.cursorLeft, -distance), found);
            }
        }
    }
    out += best;
    cursorKnown_ = true;
    cursorRow_ = row;
    cursorColumn_ = column;
}

std::string Presenter::ColourString(const std::string& capability, int ansiColour) const {
    // setf and setb count colours the PC's way; the mapping is its own inverse.
    int number = caps_.pcColourOrder ? AnsiColour(ansiColour) : ansiColour;
    return ExpandCapability(capability, number);
}

void Presenter::SetAttributes(std::string& out, const TerminalAttributes& wanted) {
    if (attributesKnown_ && wanted == attributes_) {
        return;
    }
    // Only sgr0 turns bold, reverse or a colour off.
    bool reset = !attributesKnown_ || (attributes_.bold && !wanted.bold) ||
                 (attributes_.reverse && !wanted.reverse) ||
                 (wanted.foreground < 0 && attributes_.foreground >= 0) ||
                 (wanted.background < 0 && attributes_.background >= 0);
    SgrJoiner joined(out);
    if (reset) {
        joined.Add(caps_.exitAttributes);
        attributes_ = TerminalAttributes{};
    }
    if (wanted.bold && !attributes_.bold) {
        joined.Add(caps_.bold);
    }
    if (wanted.reverse && !attributes_.reverse) {
        joined.Add(caps_.reverse);
    }
    if (wanted.foreground >= 0 && wanted.foreground != attributes_.foreground) {
        joined.Add(ColourString(caps_.setForeground, wanted.foreground));
    }
    if (wanted.background >= 0 && wanted.background != attributes_.background) {
        joined.Add(ColourString(caps_.setBackground, wanted.background));
    }
    joined.Finish();
    attributes_ = wanted;
    attributesKnown_ = true;
}

void Presenter::PlaceCursor(std::string& out, const TextScreen& screen) {
    int modelRow = screen.CursorRow();
    bool visible = screen.CursorVisible() && layout_.fits && modelRow >= layout_.firstModelRow;
    bool thin = IsThinCursor(screen.Shape());
    CursorLook look = !visible ? CursorLook::Hidden
                      : thin || caps_.cursorVeryVisible.empty() || !caps_.setCursorStyle.empty()
                          ? CursorLook::Normal
                          : CursorLook::VeryVisible;
    if (visible) {
        int row = layout_.rowOffset + modelRow - layout_.firstModelRow;
        int column = layout_.columnOffset + screen.CursorColumn() - 1;
        MoveCursor(out, row, column);
        // What is typed next lands under the cursor, in that cell's colours:
        // with them in force already, the echo is the character alone.
        SetAttributes(out, shown_[static_cast<std::size_t>(row * columns_ + column)].attributes);
    }
    bool becameVisible = look != CursorLook::Hidden && look_ != look;
    if (look_ != look) {
        out += look == CursorLook::Hidden   ? caps_.cursorInvisible
               : look == CursorLook::Normal ? caps_.cursorNormal
                                            : caps_.cursorVeryVisible;
        look_ = look;
    }
    if (visible && !caps_.setCursorStyle.empty()) {
        int style = thin ? kBlinkingUnderline : kBlinkingBlock;
        // cnorm may reset the blinking, so a cursor that appears gets its style again.
        if (becameVisible || cursorStyle_ != style) {
            out += ExpandCapability(caps_.setCursorStyle, style);
            cursorStyle_ = style;
            changedCursorStyle_ = true;
        }
    }
}

}  // namespace vexaline
