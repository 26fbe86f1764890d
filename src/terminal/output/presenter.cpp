#include "terminal/output/presenter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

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

// The character the terminal is sent for a model cell: the code page 437
// glyphs of the control range as their Unicode forms, and nothing that would
// take more or less than one column.
char32_t DisplayedCharacter(char32_t character) {
    if (character < 32 || character == 127) {
        return Cp437Character(static_cast<unsigned char>(character));
    }
    if (character < 127) {
        return character;  // printable ASCII, most of every screen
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

// A thin cursor (one or two scan lines) is the overwrite underline; anything
// taller is the insert block.
bool IsThinCursor(CursorShape shape) {
    return shape.stopLine - shape.startLine <= 1;
}

}  // namespace

Presenter::Presenter(TerminalCapabilities capabilities, ColourMode mode, OutputSink& sink)
    : caps_(std::move(capabilities)),
      least_{LeastExpansionLength(caps_.cursorAddress), LeastExpansionLength(caps_.columnAddress),
             LeastExpansionLength(caps_.cursorRightBy), LeastExpansionLength(caps_.cursorLeftBy),
             LeastExpansionLength(caps_.eraseCharacters)},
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
void Presenter::WantedRow(const TextScreen& screen, int modelRow, ShownCell* wanted) const {
    ShownCell border{U' ', AttributesForBorder(screen.Border(), mode_)};
    std::fill(wanted, wanted + layout_.columnOffset, border);
    std::fill(wanted + layout_.columnOffset + kScreenColumns, wanted + columns_, border);
    std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
    // Neighbouring cells mostly share their colours: mapped once for each run.
    int foreground = -1;
    int background = -1;
    TerminalAttributes attributes;
    for (int column = 0; column < kScreenColumns; ++column) {
        const Cell& cell = cells[static_cast<std::size_t>(column)];
        if (cell.foreground != foreground || cell.background != background) {
            foreground = cell.foreground;
            background = cell.background;
            attributes =
                AttributesForCell(foreground, background, screen.ClearedBackground(), mode_);
        }
        wanted[layout_.columnOffset + column] = {DisplayedCharacter(cell.character), attributes};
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
    bool clearedBackgroundChanged = mode_ == ColourMode::Monochrome &&
                                    screen.ClearedBackground() != presentedClearedBackground_;
    bool everyRow =
        repaintPending_ || screen.Border() != presentedBorder_ || clearedBackgroundChanged;
    int firstShownRow = layout_.rowOffset;
    int lastShownRow = layout_.rowOffset + kScreenRows - layout_.firstModelRow;
    ShownCell border{U' ', AttributesForBorder(screen.Border(), mode_)};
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
        bool changed = everyRow || (modelRow && ModelRowChanged(screen, ModelRowOf(row)));
        changedRows_[static_cast<std::size_t>(row)] = changed;
        changedCount += changed ? 1 : 0;
    }
    auto wantRow = [&](int row) {
        wantedKnown_[static_cast<std::size_t>(row)] = true;
        ShownCell* wanted = WantedAt(row);
        if (row >= firstShownRow && row <= lastShownRow) {
            WantedRow(screen, ModelRowOf(row), wanted);
        } else {
            std::fill(wanted, wanted + columns_, border);
        }
    };
    int differingCells = 0;
    for (int row = 0; row < rows_; ++row) {
        if (changedRows_[static_cast<std::size_t>(row)]) {
            wantRow(row);
            // (Before a repaint the terminal's cells are not known, nor needed.)
            differingCells += repaintPending_ ? 0 : DifferingCells(row);
        }
    }
    // A clear pays off only where more than a row's worth of cells change;
    // then every row may be sent, and all are looked at.
    bool planning = repaintPending_ || (changedCount > 1 && differingCells > columns_);
    for (int row = 0; planning && row < rows_; ++row) {
        if (!wantedKnown_[static_cast<std::size_t>(row)]) {
            wantRow(row);
        }
    }
    int clearRow = -1;
    if (repaintPending_) {
        clearRow = 0;
        Repaint(out, RepaintColours());
    } else if (planning) {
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
        if (row >= firstShownRow && row <= lastShownRow) {
            std::span<const Cell, kScreenColumns> cells = screen.Row(ModelRowOf(row));
            std::copy(cells.begin(), cells.end(),
                      presentedCells_.begin() + (ModelRowOf(row) - 1) * kScreenColumns);
        }
    }
    presentedBorder_ = screen.Border();
    presentedClearedBackground_ = screen.ClearedBackground();
}

int Presenter::ModelRowOf(int row) const {
    return layout_.firstModelRow + row - layout_.rowOffset;
}

Presenter::ShownCell* Presenter::WantedAt(int row) {
    return &wanted_[static_cast<std::size_t>(row * columns_)];
}

int Presenter::DifferingCells(int row) {
    const ShownCell* wanted = WantedAt(row);
    const ShownCell* shown = &shown_[static_cast<std::size_t>(row * columns_)];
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
    std::size_t last = 0;  // the kind of the blank before: most blanks come in runs
    for (const ShownCell& cell : wanted_) {
        if (cell.character != U' ') {
            continue;
        }
        if (last < blankKinds_.size() && blankKinds_[last].attributes == cell.attributes) {
            ++blankKinds_[last].cells;
            continue;
        }
        if (!ErasesTo(cell.attributes)) {
            continue;
        }
        auto kind = std::find_if(
            blankKinds_.begin(), blankKinds_.end(),
            [&](const BlankKind& known) { return known.attributes == cell.attributes; });
        last = static_cast<std::size_t>(kind - blankKinds_.begin());
        if (kind == blankKinds_.end()) {
            blankKinds_.push_back({cell.attributes, 1});
        } else {
            ++kind->cells;
        }
    }
    std::stable_sort(blankKinds_.begin(), blankKinds_.end(),
                     [](const BlankKind& a, const BlankKind& b) { return a.cells > b.cells; });
}

// The bytes that bring a row from what it shows (or from blanks in the given
// colours) to what is wanted, as SendRow would send them with the cursor
// coming from elsewhere. Nothing of the presenter's state changes.
int Presenter::RowCost(int row, const TerminalAttributes* blankFrom) {
    const ShownCell* wanted = WantedAt(row);
    if (blankFrom != nullptr && std::all_of(wanted, wanted + columns_, [&](const ShownCell& cell) {
            return cell.character == U' ' && cell.attributes == *blankFrom;
        })) {
        return 0;  // nothing to draw on the blanks
    }
    ShownCell* shown = &shown_[static_cast<std::size_t>(row * columns_)];
    savedRow_.assign(shown, shown + columns_);
    bool attributesKnown = attributesKnown_;
    TerminalAttributes attributes = attributes_;
    bool cursorKnown = cursorKnown_;
    int cursorRow = cursorRow_;
    int cursorColumn = cursorColumn_;
    if (blankFrom != nullptr) {
        std::fill(shown, shown + columns_, ShownCell{U' ', *blankFrom});
        attributes_ = *blankFrom;
        attributesKnown_ = true;
    }
    cursorKnown_ = false;
    scratch_.clear();
    SendRow(scratch_, row, wanted);
    std::copy(savedRow_.begin(), savedRow_.end(), shown);
    attributesKnown_ = attributesKnown;
    attributes_ = attributes;
    cursorKnown_ = cursorKnown;
    cursorRow_ = cursorRow;
    cursorColumn_ = cursorColumn;
    return static_cast<int>(scratch_.size());
}

// A repaint clears the whole screen in the colour of most of its blanks.
TerminalAttributes Presenter::RepaintColours() {
    CountBlanks();
    return blankKinds_.empty() ? TerminalAttributes{} : blankKinds_.front().attributes;
}

// Where clearing to the end of the screen, and sending every row from there
// on, costs fewer bytes than sending the changed rows as they stand; row -1
// when nowhere. The commonest blank colours are tried for the clear.
Presenter::ClearChoice Presenter::CheapestClear() {
    CountBlanks();
    std::vector<int> asTheyStand(static_cast<std::size_t>(rows_) + 1, 0);  // from each row on
    for (int row = rows_ - 1; row >= 0; --row) {
        std::size_t at = static_cast<std::size_t>(row);
        asTheyStand[at] = asTheyStand[at + 1] + (changedRows_[at] ? RowCost(row, nullptr) : 0);
    }
    ClearChoice best{-1, TerminalAttributes{}};
    int bestCost = asTheyStand[0];
    int lastRow = caps_.clearToEndOfScreen.empty() ? 0 : rows_ - 1;
    std::size_t kinds = std::min(blankKinds_.size(), kClearColoursTried);
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        const TerminalAttributes& blank = blankKinds_[kind].attributes;
        // From the bottom up: the cost of every row from clearRow on, drawn on the blank.
        int drawn = 0;
        for (int clearRow = rows_ - 1; clearRow >= 0; --clearRow) {
            drawn += RowCost(clearRow, &blank);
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
bool Presenter::ClearsWholeScreen(int row) {
    return row == 0 &&
           (caps_.clearToEndOfScreen.empty() ||
            caps_.clearScreen.size() <= expansions_.Expand(caps_.cursorAddress, 0, 0).size() +
                                            caps_.clearToEndOfScreen.size());
}

// The bytes of a clear from the start of row to the end of the screen.
int Presenter::ClearCost(int row, const TerminalAttributes& attributes) {
    bool attributesKnown = attributesKnown_;
    TerminalAttributes inForce = attributes_;
    scratch_.clear();
    SetAttributes(scratch_, attributes);
    attributesKnown_ = attributesKnown;
    attributes_ = inForce;
    std::size_t clear = ClearsWholeScreen(row)
                            ? caps_.clearScreen.size()
                            : expansions_.Expand(caps_.cursorAddress, row, 0).size() +
                                  caps_.clearToEndOfScreen.size();
    return static_cast<int>(scratch_.size() + clear);
}

void Presenter::ClearFrom(std::string& out, int row, const TerminalAttributes& attributes) {
    if (ClearsWholeScreen(row)) {
        SetAttributes(out, attributes);
        out += caps_.clearScreen;
        cursorKnown_ = true;
        cursorRow_ = 0;
        cursorColumn_ = 0;
    } else {
        MoveCursor(out, row, 0);
        SetAttributes(out, attributes);
        out += caps_.clearToEndOfScreen;  // the cursor stays
    }
    std::fill(shown_.begin() + static_cast<std::ptrdiff_t>(row * columns_), shown_.end(),
              ShownCell{U' ', attributes});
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
    // Where the run of cells like the last one starts: an erase to the end of
    // the line can only begin there. Found once, so that no blank of the row
    // is looked at again for every cell that is sent.
    int lastRunFrom = columns_ - 1;
    while (lastRunFrom > 0 && wanted[lastRunFrom - 1] == wanted[columns_ - 1]) {
        --lastRunFrom;
    }
    for (int column = 0; column < columns_; ++column) {
        if (wanted[column] == shown[column]) {
            continue;
        }
        if (int erased = EraseBlanks(out, row, column, wanted, lastRunFrom); erased > 0) {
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

int Presenter::EraseBlanks(std::string& out, int row, int column, const ShownCell* wanted,
                           int lastRunFrom) {
    const ShownCell& blank = wanted[column];
    if (blank.character != U' ' || !ErasesTo(blank.attributes)) {
        return 0;
    }
    ShownCell* shown = &shown_[static_cast<std::size_t>(row * columns_)];
    std::string erase;
    int count = 0;
    // The row is this blank from here to its end: erased to the end of the
    // line where more of its cells change than the erase costs. Otherwise
    // few cells of it change, and few of them come here.
    if (column >= lastRunFrom && !caps_.clearToEndOfLine.empty()) {
        int changed = 0;
        for (int at = column; at < columns_; ++at) {
            changed += shown[at] == blank ? 0 : 1;
        }
        if (changed > static_cast<int>(caps_.clearToEndOfLine.size())) {
            erase = caps_.clearToEndOfLine;
            count = columns_ - column;
        }
    }
    if (count == 0 && !caps_.eraseCharacters.empty() && !caps_.cursorRightBy.empty()) {
        // The blanks that have to change from here on.
        int run = 0;
        while (column + run < columns_ && wanted[column + run] == blank &&
               !(shown[column + run] == blank)) {
            ++run;
        }
        if (static_cast<std::size_t>(run) > least_.erase + least_.rightBy) {
            // The erase leaves the cursor where it was; stepping over the run costs a move.
            std::string candidate(expansions_.Expand(caps_.eraseCharacters, run));
            std::size_t cost =
                candidate.size() + expansions_.Expand(caps_.cursorRightBy, run).size();
            if (static_cast<std::size_t>(run) > cost) {
                erase = std::move(candidate);
                count = run;
            }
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
    // The shortest of the moves the terminal has; of two as short, the one
    // first in this order: cup, hpa, cuf or cub, cuf1 or cub1 repeated,
    // writing the cells again. The cheap ones are looked at first, and an
    // expansion is made only where it could still be the best.
    std::string best;
    int bestOrder = 0;
    bool found = false;
    auto offer = [&](std::string_view candidate, int order) {
        if (!found || candidate.size() < best.size() ||
            (candidate.size() == best.size() && order < bestOrder)) {
            best = candidate;
            bestOrder = order;
            found = true;
        }
    };
    auto couldWin = [&](std::size_t least, int order) {
        return !found || least < best.size() || (least == best.size() && order < bestOrder);
    };
    enum Order { kAddress, kColumn, kBy, kRepeated, kRewrite };
    if (cursorKnown_ && row == cursorRow_) {
        int distance = column - cursorColumn_;
        auto steps = static_cast<std::size_t>(distance > 0 ? distance : -distance);
        const std::string& by = distance > 0 ? caps_.cursorRightBy : caps_.cursorLeftBy;
        const std::string& step = distance > 0 ? caps_.cursorRight : caps_.cursorLeft;
        std::size_t leastBy = distance > 0 ? least_.rightBy : least_.leftBy;
        // Writing again what the terminal already shows, in the attributes
        // in force: a byte a cell at least.
        if (distance > 0 && attributesKnown_) {
            std::string rewrite;
            bool canRewrite = true;
            for (int k = cursorColumn_; canRewrite && k < column; ++k) {
                const ShownCell& cell = shown_[static_cast<std::size_t>(row * columns_ + k)];
                canRewrite = cell.attributes == attributes_;
                AppendUtf8(rewrite, cell.character);
            }
            if (canRewrite) {
                offer(rewrite, kRewrite);
            }
        }
        if (!step.empty() && couldWin(step.size() * steps, kRepeated)) {
            offer(Repeated(step, static_cast<int>(steps)), kRepeated);
        }
        if (!by.empty() && couldWin(leastBy, kBy)) {
            offer(expansions_.Expand(by, static_cast<int>(steps)), kBy);
        }
        if (!caps_.columnAddress.empty() && couldWin(least_.column, kColumn)) {
            offer(expansions_.Expand(caps_.columnAddress, column), kColumn);
        }
    }
    if (!caps_.cursorAddress.empty() && couldWin(least_.address, kAddress)) {
        offer(expansions_.Expand(caps_.cursorAddress, row, column), kAddress);
    }
    out += best;
    cursorKnown_ = true;
    cursorRow_ = row;
    cursorColumn_ = column;
}

std::string Presenter::ColourString(const std::string& capability, int ansiColour) {
    // setf and setb count colours the PC's way; the mapping is its own inverse.
    int number = caps_.pcColourOrder ? AnsiColour(ansiColour) : ansiColour;
    return std::string(expansions_.Expand(capability, number));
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
            out += expansions_.Expand(caps_.setCursorStyle, style);
            cursorStyle_ = style;
            changedCursorStyle_ = true;
        }
    }
}

}  // namespace vexaline
