/*
 * Checks how TextScreen moves its cursor, wraps, scrolls, clears, refuses bad arguments and takes
 * back an earlier copy. Two tables feed parameterised tests: WriteCase rows go through a single
 * write sequence, and IllegalCase rows hold a call that has to end in a PlatformError. The plain
 * tests build a particular screen step by step and then read back cells, colours and cursor. The
 * order of steps matters throughout, because text is stored with the colours set at that moment
 * and the window limits where the cursor may go.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/platform_error.h"
#include "support/case_name.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::TestConsole;

struct WriteCase {
    const char* name;
    int windowTop, windowBottom;  // the text window
    int row, column;              // where the cursor starts
    std::string text;
    bool lineEnd;
    int endRow, endColumn;    // the cursor afterwards
    // Looked up after any scroll, so "end" written on row 24 with a line end is expected on row
    // 23.
    int textRow, textColumn;  // where the text's first character lands
    std::string topRowAfter;  // window's top row afterwards, trimmed ("-" skips)
    friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

class WriteRules : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteRules, PlacesTextAndCursorAsThePcScreenDoes) {
    const WriteCase& c = GetParam();
    TestConsole t;
    // The window comes first because the cursor moves below are checked against it.
    t.screen.SetTextWindow(c.windowTop, c.windowBottom);
    t.screen.MoveCursor(c.windowTop, 1);
    // This marker makes scrolling visible: when the window moves up one row, "top" leaves the
    // window's top row and the case expects an empty string there.
    t.screen.Write("top");
    t.screen.MoveCursor(c.row, c.column);
    // A line end on row 24 and one on row 25 both scroll rows 3 to 24. On row 25 the written text
    // stays put and the cursor returns to column 1 of that same row.
    if (c.lineEnd) {
        t.screen.WriteLine(ToText(c.text));
    } else {
        t.screen.Write(ToText(c.text));
    }
    EXPECT_EQ(t.screen.CursorRow(), c.endRow);
    EXPECT_EQ(t.screen.CursorColumn(), c.endColumn);
    if (!c.text.empty()) {
        // substr takes one byte, which equals one screen character because the table's texts are
        // plain ASCII.
        EXPECT_EQ(t.Row(c.textRow, c.textColumn, 1), c.text.substr(0, 1));
    }
    if (c.topRowAfter != "-") {
        EXPECT_EQ(t.RowTrimmed(c.windowTop), c.topRowAfter);
    }
}

// The lengths are tied to the 80-column row. From column 50 there are 80 - 50 + 1 = 31 cells left,
// so 40 characters are too many there, while 80 fill a row from column 1.
const std::string k80(80, 'x');
const std::string k40(40, 'y');

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteRules,
    ::testing::Values(
        WriteCase{"FitsInRow", 3, 24, 10, 5, "abc", false, 10, 8, 10, 5, "top"},
        WriteCase{"WithLineEnd", 3, 24, 10, 5, "abc", true, 11, 1, 10, 5, "top"},
        // 40 characters do not fit at column 50: they start the next row.
        WriteCase{"TooLongStartsNewRow", 3, 24, 10, 50, k40, false, 11, 41, 11, 1, "top"},
        // 31 characters at column 50 fill the row to column 80 exactly.
        WriteCase{"ExactlyFillsTheRest", 3, 24, 10, 50, std::string(31, 'f'), false, 10, 80, 10, 50,
                  "top"},
        // At column 1 a text longer than the row wraps in place.
        WriteCase{"ColumnOneWraps", 3, 24, 10, 1, k80 + "zz", false, 11, 3, 10, 1, "top"},
        // Exactly 80 characters leave the cursor on column 80 with no blank row.
        WriteCase{"Exactly80", 3, 24, 10, 1, k80, false, 10, 80, 10, 1, "top"},
        WriteCase{"Exactly80WithLineEnd", 3, 24, 10, 1, k80, true, 11, 1, 10, 1, "top"},
        // 80 characters on the window's last row do not scroll by themselves.
        WriteCase{"Exactly80OnLastRow", 3, 24, 24, 1, k80, false, 24, 80, 24, 1, "top"},
        // A line end on the window's last row scrolls the window up one row.
        WriteCase{"LineEndOnLastRowScrolls", 3, 24, 24, 1, "end", true, 24, 1, 23, 1, ""},
        WriteCase{"LineEndOnRow25ScrollsWindow", 3, 24, 25, 1, "bar", true, 25, 1, 25, 1, ""}),
    testing::ByCaseName());

TEST(TextScreen, WriteAfterColumn80StartsTheNextRow) {
    TestConsole t;
    t.screen.MoveCursor(5, 1);
    t.screen.Write(ToText(k80));
    // After 80 characters the cursor still reports column 80, although that cell is taken. The
    // next character must go to row 6, column 1, without overwriting column 80, which leaves the
    // cursor on column 2.
    t.screen.Write("a");
    EXPECT_EQ(t.Row(6, 1, 1), "a");
    EXPECT_EQ(t.screen.CursorRow(), 6);
    EXPECT_EQ(t.screen.CursorColumn(), 2);
}

TEST(TextScreen, ClearBlanksWindowAndRow25OnlyInCurrentColours) {
    TestConsole t;
    t.screen.SetColour(14, 4);
    // Row 1 has to be written before the window is set: with a window starting at row 3, moving to
    // a row above it is an error.
    t.screen.MoveCursor(1, 1);
    t.screen.Write("title");
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(25, 1);
    t.screen.Write("bottom");
    t.screen.MoveCursor(10, 1);
    t.screen.Write("middle");
    // New colours between writing and clearing tell the two apart: a cell in 14/4 was left alone,
    // one in 11/5 was blanked by Clear.
    t.screen.SetColour(11, 5);
    t.screen.Clear();
    EXPECT_EQ(t.RowTrimmed(1), "title");
    EXPECT_EQ(t.Colours(1, 1), "14/4");
    EXPECT_EQ(t.RowTrimmed(10), "");
    EXPECT_EQ(t.RowTrimmed(25), "");
    EXPECT_EQ(t.Colours(25, 80), "11/5");
    EXPECT_EQ(t.Colours(3, 1), "11/5");
    // Clear also sends the cursor home, to the top left of the window and not of the screen.
    EXPECT_EQ(t.screen.CursorRow(), 3);
    EXPECT_EQ(t.screen.CursorColumn(), 1);
}

TEST(TextScreen, ScrollKeepsRowsOutsideTheWindowAndBlanksInCurrentColours) {
    TestConsole t;
    t.screen.MoveCursor(2, 1);
    t.screen.Write("above");
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(4, 1);
    t.screen.Write("second");
    t.screen.MoveCursor(25, 1);
    t.screen.Write("help");
    // Set after the texts are written, so 15/1 on row 24 can come from nothing but the blank row
    // that the scroll brings in.
    t.screen.SetColour(15, 1);
    t.screen.MoveCursor(24, 1);
    // Row 24 is the window's last, so the line end moves rows 4 to 24 up by one: "second" goes
    // from row 4 to row 3, while rows 2 and 25 keep their text.
    t.screen.LineEnd();
    EXPECT_EQ(t.RowTrimmed(2), "above");
    EXPECT_EQ(t.RowTrimmed(3), "second");
    EXPECT_EQ(t.RowTrimmed(24), "");
    EXPECT_EQ(t.Colours(24, 1), "15/1");
    EXPECT_EQ(t.RowTrimmed(25), "help");
}

TEST(TextScreen, BlanksToColumnBehindTheCursorStartNextRow) {
    TestConsole t;
    t.screen.SetColour(3, 2);
    t.screen.MoveCursor(5, 20);
    // Column 5 lies behind column 20, so the blanks run on to row 6 and fill columns 1 to 4,
    // stopping just before the target.
    t.screen.BlanksToColumn(5);
    EXPECT_EQ(t.screen.CursorRow(), 6);
    EXPECT_EQ(t.screen.CursorColumn(), 5);
    EXPECT_EQ(t.Colours(6, 4), "3/2");
    t.screen.BlanksToColumn(9);
    EXPECT_EQ(t.screen.CursorColumn(), 9);
    EXPECT_EQ(t.Colours(6, 8), "3/2");
    // From column 5 to target 9 the blanks cover 5 to 8. Column 9 itself keeps the 7/0 it had
    // before, which catches a blank too many.
    EXPECT_EQ(t.Colours(6, 9), "7/0");
}

struct IllegalCase {
    const char* name;
    // Receives the screen as an argument, so a case runs on the fresh one its test builds and
    // leaves nothing behind for the next.
    std::function<void(TextScreen&)> call;
    friend void PrintTo(const IllegalCase& c, std::ostream* out) { *out << c.name; }
};

class IllegalCalls : public ::testing::TestWithParam<IllegalCase> {};

TEST_P(IllegalCalls, AreReportedAsIllegalFunctionCall) {
    TextScreen screen;
    screen.SetTextWindow(3, 24);
    try {
        GetParam().call(screen);
        // Reached when the call returns normally. An exception of another type is not caught here,
        // and GoogleTest reports it as a failure.
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "Illegal function call");
    }
}

// A case puts one argument out of range and leaves the rest legal, as in MoveCursor(3, 81), where
// row 3 is fine. RowAboveWindow depends on the test body's window starting at row 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, IllegalCalls,
    ::testing::Values(IllegalCase{"RowAboveWindow", [](TextScreen& s) { s.MoveCursor(2, 1); }},
                      IllegalCase{"Row26", [](TextScreen& s) { s.MoveCursor(26, 1); }},
                      IllegalCase{"Column81", [](TextScreen& s) { s.MoveCursor(3, 81); }},
                      IllegalCase{"Column0", [](TextScreen& s) { s.MoveCursor(3, 0); }},
                      IllegalCase{"Foreground16", [](TextScreen& s) { s.SetColour(16); }},
                      IllegalCase{"Background8", [](TextScreen& s) { s.SetColour({}, 8); }},
                      IllegalCase{"ScanLine32", [](TextScreen& s) { s.SetCursorShape(0, 32); }},
                      IllegalCase{"ReadRow26", [](TextScreen& s) { (void)s.Row(26); }}),
    testing::ByCaseName());

TEST(TextScreen, Row25IsAlwaysReachable) {
    TextScreen screen;
    screen.SetTextWindow(3, 24);
    // Row 25 lies below the window's last row, 24, yet it is exempt from the limit that makes row
    // 2 illegal.
    screen.MoveCursor(25, 5);
    EXPECT_EQ(screen.CursorRow(), 25);
}

// A screen brought back from an earlier copy is that copy again, yet counts
// as a change, so that a presenter that skips a quiet screen shows it.
TEST(TextScreen, RestoreFromBringsBackTheCopyAsOneMoreChange) {
    TextScreen screen;
    screen.SetTextWindow(3, 24);
    screen.SetColour(11, 5, 1);
    screen.Clear();
    screen.MoveCursor(6, 10);
    screen.Write("kept");
    screen.SetCursorShape(3, 7);
    screen.ShowCursor(true);
    // A copy by value: the changes made to screen from here on must not show in it.
    const TextScreen kept = screen;

    // Colours, border, window, text, cursor shape and visibility are all moved away from the copy,
    // so a RestoreFrom that forgot one of them would be noticed below.
    screen.SetColour(15, 1, 4);
    screen.SetWholeScreenWindow();
    screen.MoveCursor(6, 10);
    screen.Write("gone");
    screen.SetCursorShape(6, 7);
    screen.ShowCursor(false);
    const unsigned long revisionBefore = screen.Revision();
    screen.RestoreFrom(kept);

    // Compared with the number just before the restore. Taking over the copy's own, older number
    // would look like no change.
    EXPECT_GT(screen.Revision(), revisionBefore);
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            // ASSERT ends the test at the first differing cell instead of reporting a failure for
            // every one.
            ASSERT_EQ(screen.At(row, column), kept.At(row, column)) << row << "," << column;
        }
    }
    EXPECT_EQ(screen.CursorRow(), 6);
    // "kept" is four characters written from column 10, so the cursor stands on 14.
    EXPECT_EQ(screen.CursorColumn(), 14);
    EXPECT_TRUE(screen.CursorVisible());
    EXPECT_EQ(screen.Shape(), (CursorShape{3, 7}));
    EXPECT_EQ(screen.Foreground(), 11);
    EXPECT_EQ(screen.Background(), 5);
    EXPECT_EQ(screen.Border(), 1);
    EXPECT_EQ(screen.WindowTop(), 3);
    EXPECT_EQ(screen.WindowBottom(), 24);
}

}  // namespace
}  // namespace vexaline
