#include "terminal/output/terminal_writer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/text/text.h"
#include "terminal/output/sgr_joiner.h"

namespace vexaline {

namespace {

std::size_t Utf8Length(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

// The characters of a run of cells: ASCII, most of every screen, a byte each
// straight into place.
void AppendCharacters(std::string& out, const ShownCell* cells, int count) {
    std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(count));
    int k = 0;
    for (; k < count && cells[k].character < 0x80; ++k) {
        out[at + static_cast<std::size_t>(k)] = static_cast<char>(cells[k].character);
    }
    if (k < count) {
        out.resize(at + static_cast<std::size_t>(k));
        for (; k < count; ++k) {
            AppendUtf8(out, cells[k].character);
        }
    }
}

}  // namespace

TerminalWriter::TerminalWriter(TerminalCapabilities capabilities)
    : caps_(std::move(capabilities)),
      cursorAddress_(caps_.cursorAddress),
      columnAddress_(caps_.columnAddress),
      cursorRightBy_(caps_.cursorRightBy),
      cursorLeftBy_(caps_.cursorLeftBy),
      eraseCharacters_(caps_.eraseCharacters),
      setForeground_(caps_.setForeground),
      setBackground_(caps_.setBackground),
      setCursorStyle_(caps_.setCursorStyle),
      shortestMove_(std::min({caps_.cursorRight.empty() ? SIZE_MAX : caps_.cursorRight.size(),
                              cursorRightBy_.Empty() ? SIZE_MAX : cursorRightBy_.Least(),
                              columnAddress_.Empty() ? SIZE_MAX : columnAddress_.Least(),
                              cursorAddress_.Empty() ? SIZE_MAX : cursorAddress_.Least()})) {}

void TerminalWriter::Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
}

std::size_t TerminalWriter::AddressLength(int row, int column) const {
    return cursorAddress_.Length(row, column);
}

void TerminalWriter::SetCursorStyle(std::string& out, int style) const {
    setCursorStyle_.AppendTo(out, style);
}

bool TerminalWriter::SendRow(std::string& out, TerminalState& state, int row,
                             const ShownCell* before, const ShownCell* wanted) const {
    // Where the run of cells like the last one starts: an erase to the end of
    // the line can only begin there. Found once, so that no blank of the row
    // is looked at again for every cell that is sent.
    int lastRunFrom = columns_ - 1;
    while (lastRunFrom > 0 && wanted[lastRunFrom - 1] == wanted[columns_ - 1]) {
        --lastRunFrom;
    }
    // Writing the bottom right cell would scroll the whole terminal there.
    int skipped = row == rows_ - 1 && SkipsBottomRight() ? columns_ - 1 : columns_;
    bool keptBottomRight = false;
    int column = 0;
    while (column < columns_) {
        if (wanted[column] == before[column]) {
            ++column;
            continue;
        }
        if (int erased = EraseBlanks(out, state, row, column, before, wanted, lastRunFrom);
            erased > 0) {
            column += erased;
            continue;
        }
        if (column == skipped) {
            keptBottomRight = true;
            ++column;
            continue;
        }
        // A run of changed cells in one look: one move, one attribute change,
        // then the characters. A blank that an erase may cover ends the run,
        // so that the erase is weighed there.
        const TerminalAttributes& attributes = wanted[column].attributes;
        bool erasable = ErasesTo(attributes);
        MoveCursor(out, state, row, column, wanted);
        SetAttributes(out, state, attributes);
        int end = column + 1;
        while (end < skipped && !(wanted[end] == before[end]) &&
               wanted[end].attributes == attributes &&
               !(erasable && wanted[end].character == U' ')) {
            ++end;
        }
        AppendCharacters(out, wanted + column, end - column);
        if (end == columns_) {
            state.cursorKnown = false;  // pending wrap: where the cursor is depends on the terminal
        } else {
            state.column = end;
        }
        column = end;
    }
    return keptBottomRight;
}

int TerminalWriter::EraseBlanks(std::string& out, TerminalState& state, int row, int column,
                                const ShownCell* before, const ShownCell* wanted,
                                int lastRunFrom) const {
    const ShownCell& blank = wanted[column];
    if (blank.character != U' ' || !ErasesTo(blank.attributes)) {
        return 0;
    }
    // The row is this blank from here to its end: erased to the end of the
    // line where more of its cells change than the erase costs. Otherwise
    // few cells of it change, and few of them come here.
    int count = 0;
    bool byCount = false;
    if (column >= lastRunFrom && !caps_.clearToEndOfLine.empty()) {
        int changed = 0;
        for (int at = column; at < columns_; ++at) {
            changed += before[at] == blank ? 0 : 1;
        }
        if (changed > static_cast<int>(caps_.clearToEndOfLine.size())) {
            count = columns_ - column;
        }
    }
    if (count == 0 && !eraseCharacters_.Empty() && !cursorRightBy_.Empty()) {
        // The blanks that have to change from here on.
        int run = 0;
        while (column + run < columns_ && wanted[column + run] == blank &&
               !(before[column + run] == blank)) {
            ++run;
        }
        // The erase leaves the cursor where it was; stepping over the run costs a move.
        if (static_cast<std::size_t>(run) > eraseCharacters_.Least() + cursorRightBy_.Least() &&
            static_cast<std::size_t>(run) >
                eraseCharacters_.Length(run) + cursorRightBy_.Length(run)) {
            count = run;
            byCount = true;
        }
    }
    if (count == 0) {
        return 0;
    }
    MoveCursor(out, state, row, column, wanted);
    SetAttributes(out, state, blank.attributes);
    if (byCount) {
        eraseCharacters_.AppendTo(out, count);
    } else {
        out += caps_.clearToEndOfLine;
    }
    return count;
}

void TerminalWriter::MoveCursor(std::string& out, TerminalState& state, int row, int column,
                                const ShownCell* shownRow) const {
    if (state.cursorKnown && row == state.row && column == state.column) {
        return;
    }
    // The shortest of the moves the terminal has; of two as short, the one
    // first in this order: cup, hpa, cuf or cub, cuf1 or cub1 repeated,
    // writing the cells again. Only the lengths are weighed, and only where
    // a move could still be the best; then the best is sent.
    enum Move { kAddress, kColumn, kBy, kRepeated, kRewrite, kNone };
    Move best = kNone;
    std::size_t bestLength = 0;
    auto couldWin = [&](std::size_t least, Move move) {
        return best == kNone || least < bestLength || (least == bestLength && move < best);
    };
    auto offer = [&](Move move, std::size_t length) {
        if (couldWin(length, move)) {
            best = move;
            bestLength = length;
        }
    };
    bool forward = false;
    int steps = 0;
    if (state.cursorKnown && row == state.row) {
        forward = column > state.column;
        steps = forward ? column - state.column : state.column - column;
        const ParametrisedCapability& by = forward ? cursorRightBy_ : cursorLeftBy_;
        const std::string& step = forward ? caps_.cursorRight : caps_.cursorLeft;
        // Writing again what the terminal already shows, in the attributes
        // in force: a byte a cell at least. Shorter than any move can be, as
        // over the blank between two words, it is the move.
        if (forward && state.attributesKnown) {
            std::size_t length = 0;
            bool canRewrite = true;
            for (int k = state.column; canRewrite && k < column; ++k) {
                canRewrite = shownRow[k].attributes == state.attributes;
                length += Utf8Length(shownRow[k].character);
            }
            if (canRewrite && length < shortestMove_) {
                for (int k = state.column; k < column; ++k) {
                    AppendUtf8(out, shownRow[k].character);
                }
                state.column = column;
                return;
            }
            if (canRewrite) {
                offer(kRewrite, length);
            }
        }
        auto repeated = step.size() * static_cast<std::size_t>(steps);
        if (!step.empty()) {
            offer(kRepeated, repeated);
        }
        if (!by.Empty() && couldWin(by.Least(), kBy)) {
            offer(kBy, by.Length(steps));
        }
        if (!columnAddress_.Empty() && couldWin(columnAddress_.Least(), kColumn)) {
            offer(kColumn, columnAddress_.Length(column));
        }
    }
    if (!cursorAddress_.Empty() && couldWin(cursorAddress_.Least(), kAddress)) {
        offer(kAddress, cursorAddress_.Length(row, column));
    }
    switch (best) {
        case kAddress:
            cursorAddress_.AppendTo(out, row, column);
            break;
        case kColumn:
            columnAddress_.AppendTo(out, column);
            break;
        case kBy:
            (forward ? cursorRightBy_ : cursorLeftBy_).AppendTo(out, steps);
            break;
        case kRepeated:
            for (int k = 0; k < steps; ++k) {
                out += forward ? caps_.cursorRight : caps_.cursorLeft;
            }
            break;
        case kRewrite:
            for (int k = state.column; k < column; ++k) {
                AppendUtf8(out, shownRow[k].character);
            }
            break;
        case kNone:
            break;
    }
    state.cursorKnown = true;
    state.row = row;
    state.column = column;
}

void TerminalWriter::AppendColour(std::string& colour, const ParametrisedCapability& capability,
                                  int ansiColour) const {
    // setf and setb count colours the PC's way; the mapping is its own inverse.
    capability.AppendTo(colour, caps_.pcColourOrder ? AnsiColour(ansiColour) : ansiColour);
}

void TerminalWriter::SetAttributes(std::string& out, TerminalState& state,
                                   const TerminalAttributes& wanted) const {
    if (state.attributesKnown && wanted == state.attributes) {
        return;
    }
    const TerminalAttributes& now = state.attributes;
    // Only sgr0 turns bold, reverse or a colour off.
    bool reset = !state.attributesKnown || (now.bold && !wanted.bold) ||
                 (now.reverse && !wanted.reverse) ||
                 (wanted.foreground < 0 && now.foreground >= 0) ||
                 (wanted.background < 0 && now.background >= 0);
    TerminalAttributes from = reset ? TerminalAttributes{} : now;
    SgrJoiner joined(out);
    if (reset) {
        joined.Add(caps_.exitAttributes);
    }
    if (wanted.bold && !from.bold) {
        joined.Add(caps_.bold);
    }
    if (wanted.reverse && !from.reverse) {
        joined.Add(caps_.reverse);
    }
    std::string colour;
    if (wanted.foreground >= 0 && wanted.foreground != from.foreground) {
        AppendColour(colour, setForeground_, wanted.foreground);
        joined.Add(colour);
        colour.clear();
    }
    if (wanted.background >= 0 && wanted.background != from.background) {
        AppendColour(colour, setBackground_, wanted.background);
        joined.Add(colour);
    }
    joined.Finish();
    state.attributes = wanted;
    state.attributesKnown = true;
}

}  // namespace vexaline
