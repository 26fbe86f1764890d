// The presenter's output, shown by a virtual terminal, is the model: after
// every present of a long run of changes, each cell's character and colours
// and the cursor are what the model holds.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/terminal/presenter.h"
#include "support/terminal_test_capabilities.h"
#include "virtual_screen.h"

namespace vexaline {
namespace {

struct ScreenCase {
    int rows;
    int columns;
    ColourMode mode;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.columns << "x" << c.rows << " mode " << static_cast<int>(c.mode);
}

// Passes the presenter's bytes to the virtual screen at once, so the screen can be read back as
// soon as Present returns. It holds a reference: the screen must outlive the sink.
struct FeedingSink final : OutputSink {
    explicit FeedingSink(e2e::VirtualScreen& fed) : screen(fed) {}
    void Write(std::string_view bytes) override { screen.Feed(bytes); }
    e2e::VirtualScreen& screen;
};

// Characters whose look on the terminal is known: code 16 shows as its glyph.
constexpr char32_t kCharacters[] = {U'a', U'q', U'Z', U' ', U'#', U'ü', char32_t{16}};

char32_t Shown(char32_t character) {
    return character == 16 ? U'►' : character;
}

// Changes the model the way screens do: text in colours, clears (of the
// whole window, or of the rows from one down, as when a screen ends), scrolls,
// cursor moves and looks, border changes.
void ChangeAtRandom(TextScreen& screen, std::mt19937& random) {
    // Both ends are included, so pick(1, 80) can give column 80 and pick(0, 11) has twelve
    // outcomes.
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Six of the twelve outcomes (5 to 9 and 11) have no case of their own and fall to the
    // default, so about half of the changes write text.
    switch (pick(0, 11)) {
        case 0:
            screen.SetColour(pick(0, 15), pick(0, 7));
            screen.Clear();
            break;
        case 1:
            screen.SetColour(std::nullopt, std::nullopt, pick(0, 15));
            break;
        case 2:
            screen.MoveCursor(screen.WindowBottom(), pick(1, 80));
            screen.LineEnd();  // scrolls the window
            break;
        case 3:
            screen.ShowCursor(pick(0, 1) == 1);
            screen.SetCursorShape(pick(0, 6), 7);
            break;
        case 10:
            screen.SetTextWindow(pick(1, 24), 24);
            screen.SetColour(pick(0, 15), pick(0, 7));
            screen.Clear();
            // The window goes back to the whole screen, or the clears and scrolls of later changes
            // would stay inside this random one.
            screen.SetWholeScreenWindow();
            break;
        case 4: {
            // Up to the last column, where terminals differ on the cursor, then back.
            int row = pick(1, 24);
            // Three characters from column 78 fill 78, 79 and 80. The cursor is then moved and
            // shown, so a presenter that misjudges where the terminal left it fails the cursor
            // check.
            screen.MoveCursor(row, 78);
            screen.Write("abc");
            screen.MoveCursor(row, pick(60, 80));
            screen.ShowCursor(true);
            break;
        }
        default: {
            screen.SetColour(pick(0, 15), pick(0, 7));
            screen.MoveCursor(pick(1, 24), pick(1, 80));
            Text text;
            for (int k = pick(1, 12); k > 0; --k) {
                text.push_back(kCharacters[pick(0, std::size(kCharacters) - 1)]);
            }
            screen.Write(text);
            break;
        }
    }
}

class PresenterOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PresenterOnScreen, TheTerminalShowsTheModelAfterEveryPresent) {
    const ScreenCase& c = GetParam();
    e2e::VirtualScreen terminal(c.rows, c.columns);
    FeedingSink sink(terminal);
    int colours = c.mode == ColourMode::Eight ? 8 : 256;
    Presenter presenter(testing::XtermLikeCapabilities(colours), c.mode, sink);
    presenter.Resize(c.rows, c.columns);
    TextScreen screen;
    // The fixed seed makes the run repeatable: a step number in a failure message leads to the
    // same changes next time.
    std::mt19937 random(12345);
    // A terminal of 24 rows cannot hold the model's 25, so model row 1 is left out and row 2
    // stands on terminal row 1.
    int firstModelRow = c.rows == 24 ? 2 : 1;
    // Larger terminals show the model centred, the halves rounded down: 30 rows give an offset of
    // 2, so model row 1 is on terminal row 3; 27 rows give 1.
    int rowOffset = c.rows == 24 ? 0 : (c.rows - 25) / 2;
    // 93 columns give (93 - 80) / 2 = 6, so model columns 1 to 80 are on terminal columns 7 to 86.
    int columnOffset = (c.columns - 80) / 2;
    for (int step = 0; step < 300; ++step) {
        // One to four changes go between two presents, so the presenter also has to handle several
        // at once, such as a scroll followed by text.
        for (int change = std::uniform_int_distribution<int>(1, 4)(random); change > 0; --change) {
            ChangeAtRandom(screen, random);
        }
        presenter.Present(screen);
        for (int row = firstModelRow; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const Cell& cell = screen.At(row, column);
                int terminalRow = rowOffset + row - firstModelRow + 1;
                int terminalColumn = columnOffset + column;
                std::string expected;
                AppendUtf8(expected, Shown(cell.character));
                e2e::CellLook look = terminal.Look(terminalRow, terminalColumn);
                // With eight colours a bright foreground is shown as its dark partner in bold: 12
                // is expected as 4 with bold. With sixteen the number stays and bold must be off.
                bool bright = cell.foreground >= 8 && c.mode == ColourMode::Eight;
                int foreground = bright ? cell.foreground - 8 : cell.foreground;
                ASSERT_EQ(terminal.Text(terminalRow, terminalColumn, 1), expected)
                    << "step " << step << " cell " << row << "," << column;
                ASSERT_EQ(look.foreground, foreground)
                    << "step " << step << " cell " << row << "," << column;
                ASSERT_EQ(look.background, cell.background)
                    << "step " << step << " cell " << row << "," << column;
                ASSERT_EQ(look.bold, bright) << "step " << step << " cell " << row << "," << column;
            }
        }
        // Wider terminals have a margin beside the model, and the bottom left cell lies in it, so
        // it must have the border colour. With eight colours only the low three bits count: border
        // 12 shows as 4.
        if (c.columns > 80) {
            ASSERT_EQ(terminal.Look(c.rows, 1).background,
                      c.mode == ColourMode::Eight ? screen.Border() & 7 : screen.Border())
                << "step " << step;
        }
        // A cursor on the model row that a 24-row terminal leaves out has no place to stand, so
        // the terminal must hide it even though the model shows it.
        bool cursorOnView = screen.CursorVisible() && screen.CursorRow() >= firstModelRow;
        ASSERT_EQ(terminal.CursorVisible(), cursorOnView) << "step " << step;
        if (cursorOnView) {
            ASSERT_EQ(terminal.CursorRow(), rowOffset + screen.CursorRow() - firstModelRow + 1)
                << "step " << step;
            ASSERT_EQ(terminal.CursorColumn(), columnOffset + screen.CursorColumn())
                << "step " << step;
        }
    }
}

// An exact fit, even margins, one row too few, and odd margins together with eight colours.
INSTANTIATE_TEST_SUITE_P(Sizes, PresenterOnScreen,
                         ::testing::Values(ScreenCase{25, 80, ColourMode::Sixteen},
                                           ScreenCase{30, 100, ColourMode::Sixteen},
                                           ScreenCase{24, 80, ColourMode::Sixteen},
                                           ScreenCase{27, 93, ColourMode::Eight}),
                         [](const auto& sizeInfo) {
                             const ScreenCase& c = sizeInfo.param;
                             return std::to_string(c.rows) + "x" + std::to_string(c.columns) + "_" +
                                    testing::ColourModeName(c.mode);
                         });

}  // namespace
}  // namespace vexaline
