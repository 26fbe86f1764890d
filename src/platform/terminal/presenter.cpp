#include "platform/terminal/presenter.h"

#include <algorithm>
#include <array>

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
    : caps_(std::move(capabilities)), mode_(mode), sink_(sink) {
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

std::vector<Presenter::ShownCell> Presenter::WantedFrame(const TextScreen& screen) const {
    if (!layout_.fits) {
        return NoticeFrame();
    }
    ShownCell border{U' ', AttributesForBorder(screen.Border(), mode_)};
    std::vector<ShownCell> frame(static_cast<std::size_t>(rows_ * columns_), border);
    for (int modelRow = layout_.firstModelRow; modelRow <= kScreenRows; ++modelRow) {
        int row = layout_.rowOffset + modelRow - layout_.firstModelRow;
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell& cell = screen.At(modelRow, column);
            frame[static_cast<std::size_t>(row * columns_ + layout_.columnOffset + column - 1)] = {
                DisplayedCharacter(cell.character),
                AttributesForCell(cell.foreground, cell.background, mode_)};
        }
    }
    return frame;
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
    std::vector<ShownCell> wanted = WantedFrame(screen);
    std::string out;
    if (repaintPending_) {
        Repaint(out, wanted);
    }
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            auto index = static_cast<std::size_t>(row * columns_ + column);
            if (wanted[index] == shown_[index]) {
                continue;
            }
            bool bottomRight = row == rows_ - 1 && column == columns_ - 1;
            if (bottomRight && caps_.autoMargin && !caps_.eatsNewline) {
                continue;  // writing there would scroll the whole terminal
            }
            SendCell(out, row, column, wanted[index]);
            shown_[index] = wanted[index];
        }
    }
    PlaceCursor(out, screen);
    presentedRevision_ = screen.Revision();
    if (!out.empty()) {
        sink_.Write(out);
    }
}

void Presenter::Repaint(std::string& out, const std::vector<ShownCell>& wanted) {
    // Clear in the colour most of the terminal will show, where clearing paints
    // it. Clearing paints the background colour only, not reverse video, so a
    // monochrome screen is cleared plain and its reverse cells are sent.
    TerminalAttributes plain;
    TerminalAttributes clearAttributes = plain;
    if (caps_.backColourErase && !wanted.empty() && layout_.fits &&
        !wanted.front().attributes.reverse) {
        clearAttributes = wanted.front().attributes;
    }
    attributesKnown_ = false;
    SetAttributes(out, clearAttributes);
    out += caps_.clearScreen;
    shown_.assign(wanted.size(), ShownCell{U' ', clearAttributes});
    cursorKnown_ = true;
    cursorRow_ = 0;
    cursorColumn_ = 0;
    repaintPending_ = false;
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
    if (reset) {
        out += caps_.exitAttributes;
        attributes_ = TerminalAttributes{};
    }
    if (wanted.bold && !attributes_.bold) {
        out += caps_.bold;
    }
    if (wanted.reverse && !attributes_.reverse) {
        out += caps_.reverse;
    }
    if (wanted.foreground >= 0 && wanted.foreground != attributes_.foreground) {
        out += ColourString(caps_.setForeground, wanted.foreground);
    }
    if (wanted.background >= 0 && wanted.background != attributes_.background) {
        out += ColourString(caps_.setBackground, wanted.background);
    }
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
        MoveCursor(out, layout_.rowOffset + modelRow - layout_.firstModelRow,
                   layout_.columnOffset + screen.CursorColumn() - 1);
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
