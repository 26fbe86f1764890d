// libFuzzer target over the presenter: fuzzed model screens (any character,
// colours, cursor, text window) presented to a terminal of fuzzed size and
// abilities. The bytes sent are played on a small xterm-like terminal. Only
// the terminal's own control strings (the tests' xterm-like capabilities, as
// the presenter expands and joins them) may carry a byte below 32, DEL or a
// C1 control; the text between them is valid UTF-8 of printable characters.
// After every present the terminal shows what the model holds: each cell its
// character (a control-range glyph, or U+FFFD for one that does not take one
// column) in the colours of the colour mode, the border around, and the
// cursor where the model has it.
//
// The input is two bytes of terminal options, then screen operations (see
// ApplyOperation).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_finding.h"
#include "platform/errors/platform_error.h"
#include "platform/screen/text_screen.h"
#include "platform/text/text.h"
#include "support/terminal_test_capabilities.h"
#include "terminal/output/colour_map.h"
#include "terminal/output/frame_layout.h"
#include "terminal/output/output_sink.h"
#include "terminal/output/presenter.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {
namespace {

constexpr char32_t kReplacementCharacter = U'\uFFFD';
constexpr unsigned char kEscape = 0x1B;
// Enough to centre the screen with a border all round; a repaint costs each cell.
constexpr int kLargestRows = 40;
constexpr int kLargestColumns = 100;

using fuzzing::Finding;
using fuzzing::Require;

// The input's bytes one at a time; 0 once they are used up.
class Bytes {
  public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    bool Empty() const { return at_ >= bytes_.size(); }
    unsigned Next() { return Empty() ? 0U : static_cast<unsigned char>(bytes_[at_++]); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Terminal options, first byte: colour mode (bits 0-1), bce, xenl, am, the
// colours in PC order (setf/setb, with 8 colours or none). Second byte: the
// capabilities left out: hpa, cuf, cuf1, cub and cub1, el, ech, cvvis, Ss.
struct TerminalOptions {
    ColourMode mode = ColourMode::Sixteen;
    TerminalCapabilities caps;
};

TerminalOptions ReadOptions(Bytes& in) {
    unsigned first = in.Next();
    unsigned second = in.Next();
    TerminalOptions options;
    static constexpr ColourMode kModes[] = {ColourMode::Sixteen, ColourMode::Eight,
                                            ColourMode::Monochrome, ColourMode::Sixteen};
    options.mode = kModes[first & 3U];
    options.caps = testing::XtermLikeCapabilities(options.mode == ColourMode::Sixteen ? 256 : 8);
    TerminalCapabilities& caps = options.caps;
    caps.backColourErase = (first & 4U) != 0;
    caps.eatsNewline = (first & 8U) != 0;
    caps.autoMargin = (first & 16U) != 0;
    if ((first & 32U) != 0 && options.mode != ColourMode::Sixteen) {
        caps.setForeground = "\033[3%p1%dm";
        caps.setBackground = "\033[4%p1%dm";
        caps.pcColourOrder = true;
    }
    if ((first & 64U) != 0) {
        caps.clearToEndOfScreen.clear();
    }
    std::string* leftOut[] = {&caps.columnAddress,     &caps.cursorRightBy,
                              &caps.cursorRight,       &caps.cursorLeftBy,
                              &caps.clearToEndOfLine,  &caps.eraseCharacters,
                              &caps.cursorVeryVisible, &caps.setCursorStyle};
    for (unsigned bit = 0; bit < 8; ++bit) {
        if ((second & (1U << bit)) != 0) {
            leftOut[bit]->clear();
            if (leftOut[bit] == &caps.cursorLeftBy) {
                caps.cursorLeft.clear();
            }
        }
    }
    return options;
}

// A character for the model, from one to three bytes: any kind a data file,
// a key or a bug could put into a cell.
char32_t ReadCharacter(Bytes& in) {
    unsigned kind = in.Next();
    unsigned value = in.Next();
    switch (kind % 12) {
        case 0:
            return value % 32;  // C0 controls, ESC among them
        case 1:
            return 0x80 + value % 32;  // C1 controls
        case 2:
            return value % 2 == 0 ? 0x7F : kEscape;
        case 3:
            return 0x300 + value % 0x70;  // combining marks
        case 4:
            return 0x4E00 + value;  // wide
        case 5:
            return 0xD800 + value * 8;  // surrogates
        case 6:
            return (value << 8 | in.Next()) + 0x100;  // the rest of the first plane
        case 7:
            return 0x10000 + ((value << 8 | in.Next()) << 4);  // the other planes
        case 8:
            return 0x110000 + (value << 16);  // past the last character
        case 9:
            return 0xA0 + value % 0x60;
        default:
            return 0x20 + value % 0x5F;  // ASCII text
    }
}

Text ReadText(Bytes& in) {
    Text text(in.Next() % 24, U' ');
    for (char32_t& character : text) {
        character = ReadCharacter(in);
    }
    return text;
}

int ReadRows(Bytes& in) {
    unsigned value = in.Next();
    return value % 4 == 0   ? kScreenRows - 1
           : value % 4 == 1 ? kScreenRows
                            : 1 + value % kLargestRows;
}

int ReadColumns(Bytes& in) {
    unsigned value = in.Next();
    return value % 3 == 0 ? kScreenColumns : 1 + value % kLargestColumns;
}

// A small xterm: the control strings of the capabilities above and nothing
// else, text written with autowrap (and xenl's pending wrap) as configured.
class PlayedTerminal {
  public:
    struct ShownCell {
        char32_t character = U' ';
        TerminalAttributes attributes;
    };

    explicit PlayedTerminal(const TerminalCapabilities& caps) : caps_(caps) {}

    // A terminal of this size whose cells, cursor and attributes are anything at all.
    void Reset(int rows, int columns) {
        rows_ = rows;
        columns_ = columns;
        cells_.assign(static_cast<std::size_t>(rows * columns),
                      ShownCell{U'?', TerminalAttributes{3, 5, true, true}});
        row_ = rows / 2;
        column_ = columns / 2;
        pendingWrap_ = false;
        attributes_ = TerminalAttributes{2, 6, true, true};
        changedRows_.assign(static_cast<std::size_t>(rows), true);
    }

    void Play(std::string_view bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            auto byte = static_cast<unsigned char>(bytes[at]);
            if (byte == kEscape) {
                at = PlayEscape(bytes, at);
            } else if (byte == '\b') {
                Require(caps_.cursorLeft == "\b", "a backspace the terminal was not given");
                column_ = std::max(0, column_ - 1);
                pendingWrap_ = false;
                ++at;
            } else {
                at = PlayText(bytes, at);
            }
        }
    }

    const ShownCell& At(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }
    // Whether a row may have changed since the last ForgetChanges().
    bool RowChanged(int row) const { return changedRows_[static_cast<std::size_t>(row)]; }
    void ForgetChanges() { std::fill(changedRows_.begin(), changedRows_.end(), false); }
    int Row() const { return row_; }
    int Column() const { return column_; }
    bool CursorVisible() const { return cursorVisible_; }

  private:
    std::size_t PlayText(std::string_view bytes, std::size_t at) {
        char32_t character = 0;
        std::size_t length =
            DecodeUtf8Sequence(reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                               bytes.size() - at, character);
        Require(length > 0, "text that is not UTF-8");
        if (character < 0x20 || character == 0x7F || (character >= 0x80 && character <= 0x9F)) {
            Finding("a control character in the text: U+" + std::to_string(character));
        }
        Require(CharacterWidth(character) == 1, "a character that does not take one column");
        PutCharacter(character);
        return at + length;
    }

    void PutCharacter(char32_t character) {
        if (pendingWrap_) {
            pendingWrap_ = false;
            NewLine();
        }
        ShownCell& cell = cells_[static_cast<std::size_t>(row_ * columns_ + column_)];
        cell = {character, attributes_};
        changedRows_[static_cast<std::size_t>(row_)] = true;
        if (column_ < columns_ - 1) {
            ++column_;
        } else if (caps_.autoMargin && caps_.eatsNewline) {
            pendingWrap_ = true;
        } else if (caps_.autoMargin) {
            NewLine();
        }
    }

    void NewLine() {
        column_ = 0;
        if (row_ < rows_ - 1) {
            ++row_;
            return;
        }
        // The whole terminal scrolls up one row.
        std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
        std::fill(cells_.end() - columns_, cells_.end(), Erased());
        std::fill(changedRows_.begin(), changedRows_.end(), true);
    }

    ShownCell Erased() const {
        TerminalAttributes attributes;
        if (caps_.backColourErase) {
            attributes.background = attributes_.background;
        }
        return {U' ', attributes};
    }

    // ESC [ parameters intermediates final, as the capabilities spell them.
    std::size_t PlayEscape(std::string_view bytes, std::size_t at) {
        Require(at + 1 < bytes.size() && bytes[at + 1] == '[',
                "an escape that starts no control sequence");
        std::size_t end = at + 2;
        while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) {
            ++end;
        }
        std::string parameters(bytes.substr(at + 2, end - at - 2));
        std::string intermediates;
        while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) {
            intermediates += bytes[end++];
        }
        Require(end < bytes.size() && bytes[end] >= 0x40 && bytes[end] <= 0x7E,
                "a control sequence cut short");
        PlaySequence(parameters, intermediates, bytes[end]);
        return end + 1;
    }

    static std::vector<int> Numbers(const std::string& parameters) {
        std::vector<int> numbers;
        std::size_t start = 0;
        while (start <= parameters.size()) {
            std::size_t end = parameters.find(';', start);
            end = end == std::string::npos ? parameters.size() : end;
            std::string number = parameters.substr(start, end - start);
            Require(
                number.find_first_not_of("0123456789") == std::string::npos && number.size() < 6,
                "a control sequence with a parameter that is not a number");
            numbers.push_back(number.empty() ? 0 : std::stoi(number));
            start = end + 1;
        }
        return numbers;
    }

    void PlaySequence(const std::string& parameters, const std::string& intermediates, char final) {
        if (intermediates == " " && final == 'q') {
            Require(!caps_.setCursorStyle.empty(), "a cursor style the terminal was not given");
            return;
        }
        Require(intermediates.empty(), "a control sequence the terminal was not given");
        if (!parameters.empty() && parameters[0] == '?') {
            PlayMode(parameters, final);
            return;
        }
        std::vector<int> numbers = Numbers(parameters);
        int first = numbers[0];
        int count = std::max(first, 1);
        if (final != 'm') {
            pendingWrap_ = false;
        }
        switch (final) {
            case 'H':
                Require(numbers.size() <= 2, "a cursor address of more than two numbers");
                row_ = std::clamp(count, 1, rows_) - 1;
                column_ =
                    std::clamp(numbers.size() > 1 ? std::max(numbers[1], 1) : 1, 1, columns_) - 1;
                break;
            case 'G':
                Require(!caps_.columnAddress.empty(),
                        "a column address the terminal was not given");
                column_ = std::clamp(count, 1, columns_) - 1;
                break;
            case 'C':
                Require(!caps_.cursorRight.empty() || !caps_.cursorRightBy.empty(),
                        "a cursor move the terminal was not given");
                column_ = std::min(column_ + count, columns_ - 1);
                break;
            case 'D':
                Require(!caps_.cursorLeftBy.empty(), "a cursor move the terminal was not given");
                column_ = std::max(column_ - count, 0);
                break;
            case 'J':
                if (first == 2) {
                    std::fill(cells_.begin(), cells_.end(), Erased());
                    std::fill(changedRows_.begin(), changedRows_.end(), true);
                    break;
                }
                Require(!caps_.clearToEndOfScreen.empty() && first == 0,
                        "a clear the terminal was not given");
                EraseFromCursor(columns_ - column_);
                std::fill(cells_.begin() + (row_ + 1) * columns_, cells_.end(), Erased());
                std::fill(changedRows_.begin() + row_ + 1, changedRows_.end(), true);
                break;
            case 'K':
                Require(!caps_.clearToEndOfLine.empty() && first == 0,
                        "a line erase the terminal was not given");
                EraseFromCursor(columns_ - column_);
                break;
            case 'X':
                Require(!caps_.eraseCharacters.empty(), "an erase the terminal was not given");
                EraseFromCursor(count);
                break;
            case 'm':
                PlayAttributes(numbers);
                break;
            default:
                Finding(std::string("a control sequence the terminal was not given: ") + final);
        }
    }

    void PlayMode(const std::string& parameters, char final) {
        Require(final == 'h' || final == 'l', "a mode change the terminal was not given");
        std::vector<int> numbers = Numbers(parameters.substr(1));
        for (int number : numbers) {
            if (number != 25 &&
                !(number == 12 && final == 'h' && !caps_.cursorVeryVisible.empty())) {
                Finding("a mode the terminal was not given: " + std::to_string(number));
            }
            if (number == 25) {
                cursorVisible_ = final == 'h';
            }
        }
    }

    void EraseFromCursor(int count) {
        int last = std::min(column_ + count, columns_);
        changedRows_[static_cast<std::size_t>(row_)] = true;
        for (int column = column_; column < last; ++column) {
            cells_[static_cast<std::size_t>(row_ * columns_ + column)] = Erased();
        }
    }

    // What setf/setb name in the PC's order, the terminal shows in ANSI order.
    int ColourNumber(int number) const { return caps_.pcColourOrder ? AnsiColour(number) : number; }

    // A colour as the attributes hold it: the sixteen ANSI colours are all the
    // presenter ever sends.
    static std::int8_t Colour(int number) {
        if (number < 0 || number > 15) {
            Finding("a colour beyond the sixteen: " + std::to_string(number));
        }
        return static_cast<std::int8_t>(number);
    }

    void PlayAttributes(const std::vector<int>& numbers) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            int number = numbers[i];
            if (number == 0) {
                attributes_ = TerminalAttributes{};
            } else if (number == 1) {
                attributes_.bold = true;
            } else if (number == 7) {
                attributes_.reverse = true;
            } else if (number >= 30 && number <= 37) {
                attributes_.foreground = Colour(ColourNumber(number - 30));
            } else if (number >= 40 && number <= 47) {
                attributes_.background = Colour(ColourNumber(number - 40));
            } else if (number >= 90 && number <= 97 && !caps_.pcColourOrder) {
                attributes_.foreground = Colour(number - 90 + 8);
            } else if (number >= 100 && number <= 107 && !caps_.pcColourOrder) {
                attributes_.background = Colour(number - 100 + 8);
            } else if ((number == 38 || number == 48) && i + 2 < numbers.size() &&
                       numbers[i + 1] == 5 && !caps_.pcColourOrder) {
                (number == 38 ? attributes_.foreground : attributes_.background) =
                    Colour(numbers[i + 2]);
                i += 2;
            } else {
                Finding("an attribute the terminal was not given: " + std::to_string(number));
            }
        }
    }

    const TerminalCapabilities& caps_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<ShownCell> cells_;
    std::vector<bool> changedRows_;
    int row_ = 0;
    int column_ = 0;
    bool pendingWrap_ = false;
    bool cursorVisible_ = true;
    TerminalAttributes attributes_;
};

struct RecordingSink final : OutputSink {
    void Write(std::string_view bytes) override { written.append(bytes); }
    std::string written;
};

// The character a cell shows: the glyph of a control-range byte, U+FFFD for a
// character that does not take one column, any other as it is.
char32_t ShownCharacter(char32_t character) {
    if (character < 32 || character == 127) {
        return Cp437Character(static_cast<unsigned char>(character));
    }
    return CharacterWidth(character) == 1 ? character : kReplacementCharacter;
}

// Two cells look alike when they show the same character in the same colours;
// a blank shows only the colour behind it.
bool LookAlike(char32_t character, const TerminalAttributes& wanted,
               const PlayedTerminal::ShownCell& shown) {
    if (character != shown.character) {
        return false;
    }
    const TerminalAttributes& got = shown.attributes;
    if (character != U' ') {
        return wanted == got;
    }
    if (wanted.reverse != got.reverse) {
        return false;
    }
    return wanted.reverse ? wanted.foreground == got.foreground && wanted.bold == got.bold
                          : wanted.background == got.background;
}

// Checks after each present that the terminal shows the model. A terminal
// row is looked at again when the terminal wrote into it or the model row it
// shows changed since the last check; the rest were alike then and still are.
class ShownChecker {
  public:
    ShownChecker(ColourMode mode, const TerminalCapabilities& caps) : mode_(mode), caps_(caps) {}

    void Check(const TextScreen& screen, PlayedTerminal& terminal, int rows, int columns) {
        FrameLayout layout = LayoutFor(rows, columns);
        if (!layout.fits) {
            checked_ = false;  // the notice asking for a larger terminal
            return;
        }
        bool everyRow = !checked_ || rows != rows_ || columns != columns_ ||
                        screen.Border() != border_ ||
                        screen.ClearedBackground() != clearedBackground_;
        int lastModelRow = layout.rowOffset + kScreenRows - layout.firstModelRow;
        for (int row = 0; row < rows; ++row) {
            int modelRow = layout.firstModelRow + row - layout.rowOffset;
            bool inModel = row >= layout.rowOffset && row <= lastModelRow;
            if (everyRow || terminal.RowChanged(row) ||
                (inModel && ModelRowChanged(screen, modelRow))) {
                CheckRow(screen, terminal, layout, row, inModel ? modelRow : 0, rows, columns);
            }
        }
        CheckCursor(screen, terminal, layout);
        for (int modelRow = 1; modelRow <= kScreenRows; ++modelRow) {
            std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
            std::copy(cells.begin(), cells.end(),
                      checkedCells_.begin() + (modelRow - 1) * kScreenColumns);
        }
        terminal.ForgetChanges();
        checked_ = true;
        rows_ = rows;
        columns_ = columns;
        border_ = screen.Border();
        clearedBackground_ = screen.ClearedBackground();
    }

  private:
    bool ModelRowChanged(const TextScreen& screen, int modelRow) const {
        std::span<const Cell, kScreenColumns> cells = screen.Row(modelRow);
        return !std::equal(cells.begin(), cells.end(),
                           checkedCells_.begin() + (modelRow - 1) * kScreenColumns);
    }

    // modelRow 0: a row of the border only.
    void CheckRow(const TextScreen& screen, const PlayedTerminal& terminal,
                  const FrameLayout& layout, int row, int modelRow, int rows, int columns) const {
        TerminalAttributes border = AttributesForBorder(screen.Border(), mode_);
        for (int column = 0; column < columns; ++column) {
            if (row == rows - 1 && column == columns - 1 && caps_.autoMargin &&
                !caps_.eatsNewline) {
                continue;  // a terminal that would scroll on writing there is never written there
            }
            int modelColumn = column - layout.columnOffset + 1;
            char32_t character = U' ';
            TerminalAttributes attributes = border;
            if (modelRow > 0 && modelColumn >= 1 && modelColumn <= kScreenColumns) {
                const Cell& cell = screen.At(modelRow, modelColumn);
                character = ShownCharacter(cell.character);
                attributes = AttributesForCell(cell.foreground, cell.background,
                                               screen.ClearedBackground(), mode_);
            }
            if (!LookAlike(character, attributes, terminal.At(row, column))) {
                Finding("the terminal shows another cell at row " + std::to_string(row) +
                        ", column " + std::to_string(column));
            }
        }
    }

    static void CheckCursor(const TextScreen& screen, const PlayedTerminal& terminal,
                            const FrameLayout& layout) {
        int modelRow = screen.CursorRow();
        if (screen.CursorVisible() && modelRow >= layout.firstModelRow) {
            Require(terminal.CursorVisible(), "the cursor is hidden");
            Require(terminal.Row() == layout.rowOffset + modelRow - layout.firstModelRow &&
                        terminal.Column() == layout.columnOffset + screen.CursorColumn() - 1,
                    "the cursor is elsewhere");
        } else {
            Require(!terminal.CursorVisible(), "the cursor shows where the model has none");
        }
    }

    ColourMode mode_;
    const TerminalCapabilities& caps_;
    bool checked_ = false;
    int rows_ = 0;
    int columns_ = 0;
    int border_ = 0;
    int clearedBackground_ = 0;
    std::vector<Cell> checkedCells_ = std::vector<Cell>(kScreenRows * kScreenColumns);
};

// One operation on the model or the presenter, picked by a byte modulo 32.
// Operations the model refuses (a row outside the window) change nothing.
void ApplyOperation(Bytes& in, TextScreen& screen, Presenter& presenter, PlayedTerminal& terminal,
                    ShownChecker& checker, RecordingSink& sink, int& rows, int& columns) {
    unsigned operation = in.Next() % 32;
    try {
        if (operation < 3) {
            int foreground = static_cast<int>(in.Next() % 16);
            int background = static_cast<int>(in.Next() % 8);
            unsigned border = in.Next();
            screen.SetColour(foreground, background,
                             border < 128 ? std::optional<int>(border % 16) : std::nullopt);
        } else if (operation < 7) {
            int row = static_cast<int>(in.Next() % 26);
            int column = static_cast<int>(in.Next() % 81);
            screen.MoveCursor(row, column);
        } else if (operation < 13) {
            screen.Write(ReadText(in));
        } else if (operation < 15) {
            screen.WriteLine(ReadText(in));
        } else if (operation == 15) {
            int first = static_cast<int>(in.Next() % 26);
            int last = static_cast<int>(in.Next() % 26);
            screen.SetTextWindow(first, last);
        } else if (operation == 16) {
            screen.SetWholeScreenWindow();
        } else if (operation == 17) {
            screen.Clear();
        } else if (operation == 18) {
            screen.ShowCursor(in.Next() % 2 == 0);
        } else if (operation == 19) {
            int start = static_cast<int>(in.Next() % 32);
            int stop = static_cast<int>(in.Next() % 32);
            screen.SetCursorShape(start, stop);
        } else if (operation == 20) {
            screen.WriteBlanks(static_cast<int>(in.Next() % 100));
        } else if (operation == 21) {
            screen.BlanksToColumn(static_cast<int>(in.Next() % 81));
        } else if (operation == 22) {
            // Each present after these two repaints the whole terminal, so
            // they come up less often than the rest.
            rows = ReadRows(in);
            columns = ReadColumns(in);
            presenter.Resize(rows, columns);
            terminal.Reset(rows, columns);
        } else if (operation == 23) {
            // The terminal may show anything now (after a resume).
            presenter.Invalidate();
            terminal.Reset(rows, columns);
        } else if (operation < 27) {
            sink.written.clear();
            presenter.Present(screen);
            terminal.Play(sink.written);
            checker.Check(screen, terminal, rows, columns);
        } else {
            screen.Write(ReadText(in));
        }
    } catch (const PlatformError&) {
        // The model refused the operation; nothing changed.
    }
}

void PresentScreens(std::string_view bytes) {
    Bytes in(bytes);
    TerminalOptions options = ReadOptions(in);
    RecordingSink sink;
    Presenter presenter(options.caps, options.mode, sink);
    PlayedTerminal terminal(options.caps);
    ShownChecker checker(options.mode, options.caps);
    int rows = kScreenRows;
    int columns = kScreenColumns;
    terminal.Reset(rows, columns);
    TextScreen screen;
    while (!in.Empty()) {
        ApplyOperation(in, screen, presenter, terminal, checker, sink, rows, columns);
    }
    sink.written.clear();
    presenter.Present(screen);
    terminal.Play(sink.written);
    checker.Check(screen, terminal, rows, columns);
}

}  // namespace
}  // namespace vexaline

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexaline::PresentScreens(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
