#include "terminal/output/presenter.h"

#include <algorithm>
#include <array>

#include "platform/screen/fill_by_doubling.h"
#include "terminal/output/sgr_joiner.h"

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

// The most a repaint's bytes are given room for at once.
constexpr std::size_t kRepaintRoom = 16384;

// A clear is planned in at most this many colours, the commonest blanks'.
constexpr std::size_t kClearColoursTried = 2;

// Shown where a cell holds a character that does not take exactly one column.
constexpr char32_t kReplacementCharacter = U'\uFFFD';

constexpr std::array<const char*, 2> kNoticeLines = {
    "Vexaline needs a terminal of at least 80x25.",
    "Please make this one larger.",
};

// The character the terminal is sent for a model cell other than printable
// ASCII: the code page 437 glyphs of the control range as their Unicode
// forms, and nothing that would take more or less than one column.
char32_t DisplayedCharacter(char32_t character) {
    if (character < 32 || character == 127) {
        return Cp437Character(static_cast<unsigned char>(character));
    }
    return CharacterWidth(character) == 1 ? character : kReplacementCharacter;
}

// A thin cursor (one or two scan lines) is the overwrite underline; anything
// taller is the insert block.
bool IsThinCursor(CursorShape shape) {
    return shape.stopLine - shape.startLine <= 1;
}

}  // namespace

Presenter::Presenter(TerminalCapabilities capabilities, ColourMode mode, OutputSink& sink)
    : writer_(std::move(capabilities)), mode_(mode), sink_(sink) {
    Resize(kScreenRows, kScreenColumns);
}

void Presenter::Resize(int rows, int columns) {
    rows_ = std::clamp(rows, 1, kLargestRows);
    columns_ = std::clamp(columns, 1, kLargestColumns);
    layout_ = LayoutFor(rows_, columns_);
    writer_.Resize(rows_, columns_);
    Invalidate();
}

void Presenter::Invalidate() {
    repaintPending_ = true;
    state_ = TerminalState{};
    look_.reset();
    cursorStyle_.reset();
}

// The terminal row that shows the model row: the model's cells between the border's.
void Presenter::WantedRow(const TextScreen& screen, int modelRow, ShownCell* wanted) const {
    ShownCell border{U' ', AttributesForBorder(screen.Border(), mode_)};
    std::fill(wanted, wanted + layout_.columnOffset, border);
    std::fill(wanted + layout_.columnOffset + kScreenColumns, wanted + columns_, border);
    std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
    ShownCell* model = wanted + layout_.columnOffset;
    // Neighbouring cells mostly share their colours: mapped once for each run.
    for (int column = 0; column < kScreenColumns;) {
        const Cell& first = cells[static_cast<std::size_t>(column)];
        TerminalAttributes attributes = AttributesForCell(first.foreground, first.background,
                                                          screen.ClearedBackground(), mode_);
        int end = column;
        do {
            char32_t character = cells[static_cast<std::size_t>(end)].character;
            bool printableAscii = character - U' ' < char32_t{95};
            model[end] = {printableAscii ? character : DisplayedCharacter(character), attributes};
            ++end;
        } while (end < kScreenColumns &&
                 cells[static_cast<std::size_t>(end)].foreground == first.foreground &&
                 cells[static_cast<std::size_t>(end)].background == first.background);
        column = end;
    }
}

std::vector<ShownCell> Presenter::NoticeFrame() const {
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
    if (repaintPending_) {
        // A whole screen: about a byte a cell, grown once rather than step by step.
        out.reserve(
            std::min<std::size_t>(static_cast<std::size_t>(rows_ * columns_), kRepaintRoom));
    }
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
        AttributesForCell(blank.foreground, blank.background, screen.ClearedBackground(), mode_);
    if (!writer_.Capabilities().backColourErase || clearAttributes.reverse) {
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
    if (repaintPending_) {
        RepaintModel(out, screen);
    } else {
        UpdateModel(out, screen);
    }
    presentedScreen_ = &screen;
    presentedBorder_ = screen.Border();
    presentedClearedBackground_ = screen.ClearedBackground();
}

// The terminal row's wanted look: the model row it shows, or the border.
void Presenter::WantRow(const TextScreen& screen, int row, ShownCell* wanted) const {
    if (row >= layout_.rowOffset && row <= LastShownRow()) {
        WantedRow(screen, ModelRowOf(row), wanted);
    } else {
        FillByDoubling(wanted, static_cast<std::size_t>(columns_),
                       ShownCell{U' ', AttributesForBorder(screen.Border(), mode_)});
    }
}

// Every row sent afresh on a cleared screen, one at a time: the wanted looks
// of the rows are not kept (a plan makes them again when it needs them).
void Presenter::RepaintModel(std::string& out, const TextScreen& screen) {
    Repaint(out, RepaintColours(screen));
    std::vector<ShownCell> wanted(static_cast<std::size_t>(columns_));
    for (int row = 0; row < rows_; ++row) {
        WantRow(screen, row, wanted.data());
        SendRow(out, row, wanted.data());
    }
    wantedKnown_.assign(static_cast<std::size_t>(rows_), false);
}

void Presenter::UpdateModel(std::string& out, const TextScreen& screen) {
    // Without colours a new ground changes how every row looks, also the rows
    // that the clear left alone (the title bar above the text window).
    bool clearedBackgroundChanged = mode_ == ColourMode::Monochrome &&
                                    screen.ClearedBackground() != presentedClearedBackground_;
    // (A screen whose revision went back was replaced as a whole.)
    bool everyRow = &screen != presentedScreen_ || screen.Revision() < presentedRevision_ ||
                    screen.Border() != presentedBorder_ || clearedBackgroundChanged;
    int firstShownRow = layout_.rowOffset;
    int lastShownRow = LastShownRow();
    // The rows that differ from what the terminal shows, each as it is wanted.
    // A row that has not changed is wanted as it was the last time it was looked at.
    if (everyRow || wanted_.size() != static_cast<std::size_t>(rows_ * columns_)) {
        wanted_.resize(static_cast<std::size_t>(rows_ * columns_));
        wantedKnown_.assign(static_cast<std::size_t>(rows_), false);
    }
    changedRows_.assign(static_cast<std::size_t>(rows_), false);
    int changedCount = 0;
    for (int row = 0; row < rows_; ++row) {
        bool modelRow = row >= firstShownRow && row <= lastShownRow;
        bool changed =
            everyRow || (modelRow && screen.RowRevision(ModelRowOf(row)) > presentedRevision_);
        changedRows_[static_cast<std::size_t>(row)] = changed;
        changedCount += changed ? 1 : 0;
    }
    auto wantRow = [&](int row) {
        wantedKnown_[static_cast<std::size_t>(row)] = true;
        WantRow(screen, row, WantedAt(row));
    };
    int differingCells = 0;
    for (int row = 0; row < rows_; ++row) {
        if (changedRows_[static_cast<std::size_t>(row)]) {
            wantRow(row);
            differingCells += DifferingCells(row);
        }
    }
    // A clear pays off only where more than a row's worth of cells change;
    // then every row may be sent, and all are looked at.
    bool planning = changedCount > 1 && differingCells > columns_;
    for (int row = 0; planning && row < rows_; ++row) {
        if (!wantedKnown_[static_cast<std::size_t>(row)]) {
            wantRow(row);
        }
    }
    int clearRow = -1;
    if (planning) {
        ClearChoice choice = CheapestClear();
        if (choice.row >= 0) {
            clearRow = choice.row;
            ClearFrom(out, choice.row, choice.attributes);
        }
    }
    for (int row = 0; row < rows_; ++row) {
        bool cleared = clearRow >= 0 && row >= clearRow;
        if (!cleared && !changedRows_[static_cast<std::size_t>(row)]) {
            continue;
        }
        SendRow(out, row, WantedAt(row));
    }
}

int Presenter::ModelRowOf(int row) const {
    return layout_.firstModelRow + row - layout_.rowOffset;
}

int Presenter::LastShownRow() const {
    return layout_.rowOffset + kScreenRows - layout_.firstModelRow;
}

ShownCell* Presenter::WantedAt(int row) {
    return &wanted_[static_cast<std::size_t>(row * columns_)];
}

const ShownCell* Presenter::WantedAt(int row) const {
    return &wanted_[static_cast<std::size_t>(row * columns_)];
}

const ShownCell* Presenter::ShownAt(int row) const {
    return &shown_[static_cast<std::size_t>(row * columns_)];
}

int Presenter::DifferingCells(int row) const {
    const ShownCell* wanted = WantedAt(row);
    const ShownCell* shown = ShownAt(row);
    int count = 0;
    for (int column = 0; column < columns_; ++column) {
        count += wanted[column] == shown[column] ? 0 : 1;
    }
    return count;
}

// The blanks a clear could leave, the commonest first: the blanks of the
// wanted rows that the terminal can erase.
void Presenter::CountBlanks() {
    blankKinds_.clear();
    // Most blanks come in runs: the kind of the blank before is tried first.
    std::size_t last = 0;
    for (const ShownCell& cell : wanted_) {
        if (cell.character != U' ') {
            continue;
        }
        if (last < blankKinds_.size() && blankKinds_[last].attributes == cell.attributes) {
            ++blankKinds_[last].cells;
            continue;
        }
        if (!writer_.ErasesTo(cell.attributes)) {
            continue;
        }
        last = 0;
        while (last < blankKinds_.size() && !(blankKinds_[last].attributes == cell.attributes)) {
            ++last;
        }
        if (last == blankKinds_.size()) {
            blankKinds_.push_back({cell.attributes, 0});
        }
        ++blankKinds_[last].cells;
    }
    std::stable_sort(blankKinds_.begin(), blankKinds_.end(),
                     [](const BlankKind& a, const BlankKind& b) { return a.cells > b.cells; });
}

// The bytes that bring a row from before to what is wanted, as it would be
// sent with the cursor coming from elsewhere: written into trial with a copy
// of what the terminal has in force.
int Presenter::RowCost(int row, const ShownCell* before, const TerminalState& from,
                       std::string& trial) const {
    TerminalState state = from;
    state.cursorKnown = false;
    trial.clear();
    writer_.SendRow(trial, state, row, before, WantedAt(row));
    return static_cast<int>(trial.size());
}

// A repaint clears the whole screen in the colour of most of its erasable
// blanks; of two as many, the one met first, row by row. They are counted
// from the model by colours, each colour pair turned into attributes once.
TerminalAttributes Presenter::RepaintColours(const TextScreen& screen) const {
    struct Count {
        int cells = 0;
        int first = 0;  // the terminal cell where the first one is
    };
    std::array<Count, 16 * 8> byColours{};
    int firstShownRow = layout_.rowOffset;
    int lastShownRow = LastShownRow();
    for (int row = firstShownRow; row <= lastShownRow; ++row) {
        std::span<const Cell, kScreenColumns> cells = screen.Row(ModelRowOf(row));
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell = cells[static_cast<std::size_t>(column)];
            // (Character 0 shows as a blank too: it is code page 437's.)
            if ((cell.character & ~char32_t{U' '}) == 0) {
                Count& count =
                    byColours[static_cast<std::size_t>(cell.foreground * 8 + cell.background)];
                if (count.cells++ == 0) {
                    count.first = row * columns_ + layout_.columnOffset + column;
                }
            }
        }
    }
    std::vector<BlankKind> kinds;
    std::vector<int> firsts;
    auto add = [&](const TerminalAttributes& attributes, const Count& count) {
        if (count.cells == 0 || !writer_.ErasesTo(attributes)) {
            return;
        }
        std::size_t kind = 0;
        while (kind < kinds.size() && !(kinds[kind].attributes == attributes)) {
            ++kind;
        }
        if (kind == kinds.size()) {
            kinds.push_back({attributes, 0});
            firsts.push_back(count.first);
        }
        kinds[kind].cells += count.cells;
        firsts[kind] = std::min(firsts[kind], count.first);
    };
    for (std::size_t colours = 0; colours < byColours.size(); ++colours) {
        add(AttributesForCell(static_cast<int>(colours / 8), static_cast<int>(colours % 8),
                              screen.ClearedBackground(), mode_),
            byColours[colours]);
    }
    // The border: the rows above and below the model, the columns beside it.
    int shownRows = lastShownRow - firstShownRow + 1;
    Count border{rows_ * columns_ - shownRows * kScreenColumns, 0};
    if (firstShownRow == 0 && layout_.columnOffset == 0) {
        border.first = columns_ > kScreenColumns ? kScreenColumns : shownRows * columns_;
    }
    add(AttributesForBorder(screen.Border(), mode_), border);
    std::size_t best = 0;
    for (std::size_t kind = 1; kind < kinds.size(); ++kind) {
        if (kinds[kind].cells > kinds[best].cells ||
            (kinds[kind].cells == kinds[best].cells && firsts[kind] < firsts[best])) {
            best = kind;
        }
    }
    return kinds.empty() ? TerminalAttributes{} : kinds[best].attributes;
}

// Where clearing to the end of the screen, and sending every row from there
// on, costs fewer bytes than sending the changed rows as they stand; row -1
// when nowhere. The commonest blank colours are tried for the clear.
Presenter::ClearChoice Presenter::CheapestClear() {
    CountBlanks();
    std::string trial;
    std::vector<int> asTheyStand(static_cast<std::size_t>(rows_) + 1, 0);  // from each row on
    for (int row = rows_ - 1; row >= 0; --row) {
        std::size_t at = static_cast<std::size_t>(row);
        asTheyStand[at] = asTheyStand[at + 1] +
                          (changedRows_[at] ? RowCost(row, ShownAt(row), state_, trial) : 0);
    }
    ClearChoice best{-1, TerminalAttributes{}};
    int bestCost = asTheyStand[0];
    int lastRow = writer_.Capabilities().clearToEndOfScreen.empty() ? 0 : rows_ - 1;
    std::size_t kinds = std::min(blankKinds_.size(), kClearColoursTried);
    std::vector<ShownCell> cleared(static_cast<std::size_t>(columns_));
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        const TerminalAttributes& blank = blankKinds_[kind].attributes;
        // After the clear the rows are blanks in its attributes, and they are in force.
        std::fill(cleared.begin(), cleared.end(), ShownCell{U' ', blank});
        TerminalState afterClear = state_;
        afterClear.attributesKnown = true;
        afterClear.attributes = blank;
        // From the bottom up: the cost of every row from clearRow on, drawn on the blank.
        int drawn = 0;
        for (int clearRow = rows_ - 1; clearRow >= 0; --clearRow) {
            const ShownCell* wanted = WantedAt(clearRow);
            bool blankAlready = std::all_of(wanted, wanted + columns_, [&](const ShownCell& cell) {
                return cell.character == U' ' && cell.attributes == blank;
            });
            drawn += blankAlready ? 0 : RowCost(clearRow, cleared.data(), afterClear, trial);
            if (clearRow > lastRow) {
                continue;
            }
            int above = asTheyStand[0] - asTheyStand[static_cast<std::size_t>(clearRow)];
            int cost = above + ClearCost(clearRow, blank) + drawn;
            if (cost < bestCost) {
                bestCost = cost;
                best = {clearRow, blank};
            }
        }
    }
    return best;
}

// Whether a clear from the top is the whole-screen clear, rather than a move
// home and a clear to the end of the screen.
bool Presenter::ClearsWholeScreen(int row) const {
    const TerminalCapabilities& caps = writer_.Capabilities();
    return row == 0 && (caps.clearToEndOfScreen.empty() ||
                        caps.clearScreen.size() <=
                            writer_.AddressLength(0, 0) + caps.clearToEndOfScreen.size());
}

// The bytes of a clear from the start of row to the end of the screen.
int Presenter::ClearCost(int row, const TerminalAttributes& attributes) const {
    const TerminalCapabilities& caps = writer_.Capabilities();
    TerminalState state = state_;
    std::string trial;
    writer_.SetAttributes(trial, state, attributes);
    std::size_t clear = ClearsWholeScreen(row)
                            ? caps.clearScreen.size()
                            : writer_.AddressLength(row, 0) + caps.clearToEndOfScreen.size();
    return static_cast<int>(trial.size() + clear);
}

void Presenter::ClearFrom(std::string& out, int row, const TerminalAttributes& attributes) {
    const TerminalCapabilities& caps = writer_.Capabilities();
    if (ClearsWholeScreen(row)) {
        writer_.SetAttributes(out, state_, attributes);
        out += caps.clearScreen;
        state_.cursorKnown = true;
        state_.row = 0;
        state_.column = 0;
    } else {
        writer_.MoveCursor(out, state_, row, 0, ShownAt(row));
        writer_.SetAttributes(out, state_, attributes);
        out += caps.clearToEndOfScreen;  // the cursor stays
    }
    FillByDoubling(&shown_[static_cast<std::size_t>(row * columns_)],
                   static_cast<std::size_t>((rows_ - row) * columns_), ShownCell{U' ', attributes});
}

void Presenter::Repaint(std::string& out, const TerminalAttributes& clearAttributes) {
    state_.attributesKnown = false;
    writer_.SetAttributes(out, state_, clearAttributes);
    out += writer_.Capabilities().clearScreen;
    auto cells = static_cast<std::size_t>(rows_ * columns_);
    if (shown_.size() == cells) {
        FillByDoubling(shown_.data(), cells, ShownCell{U' ', clearAttributes});
    } else {
        shown_.assign(cells, ShownCell{U' ', clearAttributes});
    }
    state_.cursorKnown = true;
    state_.row = 0;
    state_.column = 0;
    repaintPending_ = false;
}

void Presenter::SendRow(std::string& out, int row, const ShownCell* wanted) {
    ShownCell* shown = &shown_[static_cast<std::size_t>(row * columns_)];
    bool keptLast = writer_.SendRow(out, state_, row, shown, wanted);
    std::copy(wanted, wanted + columns_ - (keptLast ? 1 : 0), shown);
}

void Presenter::PlaceCursor(std::string& out, const TextScreen& screen) {
    const TerminalCapabilities& caps = writer_.Capabilities();
    int modelRow = screen.CursorRow();
    bool visible = screen.CursorVisible() && layout_.fits && modelRow >= layout_.firstModelRow;
    bool thin = IsThinCursor(screen.Shape());
    CursorLook look = !visible ? CursorLook::Hidden
                      : thin || caps.cursorVeryVisible.empty() || !caps.setCursorStyle.empty()
                          ? CursorLook::Normal
                          : CursorLook::VeryVisible;
    if (visible) {
        int row = layout_.rowOffset + modelRow - layout_.firstModelRow;
        int column = layout_.columnOffset + screen.CursorColumn() - 1;
        writer_.MoveCursor(out, state_, row, column, ShownAt(row));
        // What is typed next lands under the cursor, in that cell's colours:
        // with them in force already, the echo is the character alone.
        writer_.SetAttributes(out, state_, ShownAt(row)[column].attributes);
    }
    bool becameVisible = look != CursorLook::Hidden && look_ != look;
    if (look_ != look) {
        out += look == CursorLook::Hidden   ? caps.cursorInvisible
               : look == CursorLook::Normal ? caps.cursorNormal
                                            : caps.cursorVeryVisible;
        look_ = look;
    }
    if (visible && !caps.setCursorStyle.empty()) {
        int style = thin ? kBlinkingUnderline : kBlinkingBlock;
        // cnorm may reset the blinking, so a cursor that appears gets its style again.
        if (becameVisible || cursorStyle_ != style) {
            writer_.SetCursorStyle(out, style);
            cursorStyle_ = style;
            changedCursorStyle_ = true;
        }
    }
}

}  // namespace vexaline
