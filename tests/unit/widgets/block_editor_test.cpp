/*
 * Drives EditBlock and ShowBlockLines with scripted keys on a recorded screen and checks the
 * lines, the counter, the bell and the drawn cells. A test puts the cursor on the block's top left
 * cell and queues its keys before the call, because the editor takes its place from the cursor and
 * runs until a key or a stop request ends it. Two tables share one parameterised test that
 * compares the lines before and after. The tests after them look at colours and cursor places, a
 * stop request, the limits of the block, leaving by PgUp and the showing of written lines.
 */
#include "widgets/block_editor.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/case_name.h"
#include "support/screen_recorder.h"

namespace vexaline {
namespace {

using testing::ColumnsInColour;
using testing::Fill;
using testing::WatchedConsole;

using Lines = std::vector<std::string>;

constexpr int kTopRow = 6;
constexpr int kLeftColumn = 5;
constexpr int kWidth = 70;
// Not zero, so that an editor that set the counter instead of adding to it would fail the check on
// the difference.
constexpr int kCounterBefore = 3;

TextList ToList(const Lines& values, int capacity) {
    TextList list(capacity);
    for (std::size_t i = 0; i < values.size(); ++i) {
        list[static_cast<int>(i) + 1] = ToText(values[i]);
    }
    return list;
}

// Reads up to the capacity, not to the last written line, so an expected value has to name the
// empty lines at the end too: five entries for a list of 5.
Lines FromList(const TextList& list) {
    Lines values;
    for (int line = 1; line <= list.Capacity(); ++line) {
        values.push_back(ToUtf8(list[line]));
    }
    return values;
}

struct BlockCase {
    const char* name;
    Lines before;  // of a list of 5
    // Goes into an empty first line after four blanks. Where that line is already written, only
    // the length of the lead text matters, to place the cursor.
    std::string leadText;
    // May be less than the 5 lines of the list: Enter on this line then edits the same line again.
    int maximumLines;
    std::string keys;
    Lines after;
    int linesReached;  // what the counter rises by
    int bells;
    friend void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }
};

class BlockEditorKeys : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockEditorKeys, FillTheLinesAndCountTheLinesReached) {
    const BlockCase& c = GetParam();
    WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    // The cursor is what tells EditBlock where the block stands: the call passes a width and a
    // number of lines but no position.
    w.t.screen.MoveCursor(kTopRow, kLeftColumn);
    w.Play(c.keys);
    TextList lines = ToList(c.before, 5);
    // Has to be a variable, since EditBlock empties it. The lead text goes in once; a second call
    // with the same variable would have none to add.
    Text leadText = ToText(c.leadText);
    int counter = kCounterBefore;

    EditBlock(w.console, lines, leadText, counter, kWidth, c.maximumLines);

    EXPECT_EQ(FromList(lines), c.after);
    EXPECT_EQ(counter - kCounterBefore, c.linesReached);
    EXPECT_EQ(w.t.display.bells, c.bells);
    EXPECT_TRUE(leadText.empty()) << "the caller's lead text comes back empty";
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u) << "the block ended before F10";
}

// The blank at the end separates the lead text from what is typed next. With nothing typed, the
// stored line drops it and keeps 4 blanks and 21 characters.
const std::string kLead = "My complaint is about ";
const std::string k75 = std::string(70, 'a') + "bcdef";

INSTANTIATE_TEST_SUITE_P(
    Table, BlockEditorKeys,
    ::testing::Values(
        BlockCase{"F10AtOnceKeepsTheLeadText",
                  {},
                  kLead,
                  5,
                  "<F10>",
                  {"    My complaint is about", "", "", "", ""},
                  2,
                  0},
        BlockCase{"F10WithMaximum1",
                  {},
                  kLead,
                  1,
                  "<F10>",
                  {"    My complaint is about", "", "", "", ""},
                  1,
                  0},
        BlockCase{"TypingFollowsTheLeadText",
                  {},
                  kLead,
                  5,
                  "noise<F10>",
                  {"    My complaint is about noise", "", "", "", ""},
                  2,
                  0},
        BlockCase{
            "NoLeadTextStartsAtColumn5", {}, "", 5, "x<F10>", {"    x", "", "", "", ""}, 2, 0},
        BlockCase{"EnterOnTheLastLineEditsItAgain",
                  {},
                  "Dear ",
                  2,
                  "a<Enter>b<Enter>c<F10>",
                  {"    Dear a", "    c", "", "", ""},
                  2,
                  0},
        BlockCase{
            "DownIsEnter", {}, "Dear ", 5, "<Down>x<F10>", {"    Dear", "    x", "", "", ""}, 3, 0},
        BlockCase{"UpOnLine1EditsItAgainAtColumn5",
                  {},
                  "Dear ",
                  5,
                  "<Up>x<F10>",
                  {"    xear", "", "", "", ""},
                  2,
                  0},
        BlockCase{"EscErasesTheLeadTextToo",
                  {},
                  "Dear ",
                  5,
                  "Sir<Esc>x<F10>",
                  {"    x", "", "", "", ""},
                  2,
                  0},
        BlockCase{"HomeOnANewLineGoesToColumn1",
                  {},
                  "Dear ",
                  5,
                  "<Enter><Home>x<F10>",
                  {"    Dear", "x", "", "", ""},
                  3,
                  0},
        // Back up to a written line: the cursor starts at its 5th column, and
        // the count is the furthest line reached.
        BlockCase{"UpToAWrittenLine",
                  {},
                  "Dear ",
                  5,
                  "<Enter>hello<Enter><Up><Up>Z<F10>",
                  {"    Zear", "    hello", "", "", ""},
                  3,
                  0},
        BlockCase{"LongLineCutToTheWidth",
                  {k75},
                  "",
                  5,
                  "<F10>",
                  {k75.substr(0, 70), "", "", "", ""},
                  2,
                  0},
        // A written first line is edited as it stands, from just after the
        // lead text's length.
        BlockCase{"WrittenFirstLineKeepsItsText",
                  {"    Dear Sir"},
                  "Dear ",
                  5,
                  "x<F10>",
                  {"    Dear xir", "", "", "", ""},
                  2,
                  0},
        BlockCase{"UnvisitedLinesKeepTheirValues",
                  {"", "", "", "keep", "this"},
                  "",
                  5,
                  "<Enter>x<F10>",
                  {"", "    x", "", "keep", "this"},
                  3,
                  0},
        BlockCase{"OtherKeysRingAndEditTheLineAgain",
                  {},
                  "Dear ",
                  5,
                  "<Tab>xy<Home><Left><F1>Z<F10>",
                  {"    Zyar", "", "", "", ""},
                  2,
                  3}),
    testing::ByCaseName());

const std::string k50(50, 'x');

// A paste flows from the cursor by words over the line and the empty lines
// after it; the lines it fills count as reached, and typing goes on after it.
// Where it does not fit, it is refused whole with the bell.
INSTANTIATE_TEST_SUITE_P(
    Pastes, BlockEditorKeys,
    ::testing::Values(
        BlockCase{"FlowsOverTheEmptyLinesBelow",
                  {},
                  kLead,
                  5,
                  "<paste:a radio that I bought on the first of May and that has never "
                  "worked since then, not for one day.><F10>",
                  {"    My complaint is about a radio that I bought on the first of May",
                   "    and that has never worked since then, not for one day.", "", "", ""},
                  3,
                  0},
        BlockCase{"EachLineOfItStartsALine",
                  {},
                  "",
                  5,
                  "<paste:one\r\ntwo>x<F10>",
                  {"    one", "    twox", "", "", ""},
                  3,
                  0},
        BlockCase{"TheRestOfTheLineFollowsIt",
                  {"    " + k50},
                  "",
                  5,
                  "<paste:aaaaaaaaaa bbbbbbbbbb >c<F10>",
                  {"    aaaaaaaaaa bbbbbbbbbb c", "    " + k50, "", "", ""},
                  2,
                  0},
        BlockCase{"ALineWrittenBelowIsNotOverwritten",
                  {"", "    written"},
                  "",
                  5,
                  "<paste:one\ntwo><F10>",
                  {"", "    written", "", "", ""},
                  2,
                  1},
        BlockCase{"MoreLinesThanTheBlockHas",
                  {},
                  "",
                  2,
                  "<paste:a\nb\nc><F10>",
                  {"", "", "", "", ""},
                  2,
                  1},
        BlockCase{"ALineThatFitsStaysInTheField",
                  {"    I like it."},
                  "",
                  5,
                  "<paste:Honestly, ><F10>",
                  {"    Honestly, I like it.", "", "", "", ""},
                  2,
                  0}),
    testing::ByCaseName());

// Around the block, cells are '#' in 2 on 3: only the fields of the lines
// edited are drawn, and each is drawn again in 11 on 5 to its end.
TEST(BlockEditor, DrawsEachEditedLineInItsFieldOnly) {
    WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    for (int row = kTopRow; row <= kTopRow + 4; ++row) {
        Fill(w.t.screen, row, 1, kScreenColumns, U'#', 2, 3);
    }
    // Differs from the colours the block draws in, so the 11 on 5 found afterwards comes from
    // EditBlock, which leaves it set when it returns.
    w.t.screen.SetColour(15, 0);
    w.t.screen.MoveCursor(kTopRow, kLeftColumn);
    w.Play("<Enter>ab<F10>");
    TextList lines(5);
    Text leadText = ToText("Dear ");
    int counter = 0;
    EditBlock(w.console, lines, leadText, counter, kWidth, 5);

    // Four cells of '#', then the 70 of the field (4 blanks, 4 letters, 62 blanks up to column
    // 74), then six cells of '#'.
    EXPECT_EQ(w.t.Row(6), "####    Dear" + std::string(62, ' ') + "######");
    EXPECT_EQ(w.t.Row(7), "####    ab" + std::string(64, ' ') + "######");
    EXPECT_EQ(w.t.Row(8), std::string(80, '#'));
    for (int row : {6, 7}) {
        EXPECT_EQ(ColumnsInColour(w.t.screen, row, 11, 5), "5-74") << "row " << row;
    }
    EXPECT_EQ(w.t.RowTrimmed(24),
              " Enter data. ENTER/DOWN=next line. UP=prev line. ESC=erase line. F10 when ready.");
    EXPECT_EQ(w.t.screen.Foreground(), 11);
    EXPECT_EQ(w.t.screen.Background(), 5);

    ASSERT_EQ(w.watcher.waits.size(), 4u);
    EXPECT_EQ(w.watcher.waits[0].row, 6);
    // Screen column 5 is column 1 of the line, so 5 + 4 blanks + 5 characters of lead text gives
    // 14.
    EXPECT_EQ(w.watcher.waits[0].column, 14) << "just after the lead text";
    EXPECT_EQ(w.watcher.waits[1].row, 7);
    EXPECT_EQ(w.watcher.waits[1].column, 9) << "the 5th column of a new line";
}

// A stop request ends the block inside a later line: the lines left are kept.
TEST(BlockEditor, LinesAreStoredAsEachLineIsLeft) {
    WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    w.t.screen.MoveCursor(kTopRow, kLeftColumn);
    w.Play("one<Enter>two<Up>");
    w.t.keyboard.Stop(2);
    TextList lines(5);
    Text leadText;
    int counter = 0;
    EXPECT_THROW(EditBlock(w.console, lines, leadText, counter, kWidth, 5), StopRequest);
    EXPECT_EQ(FromList(lines), (Lines{"    one", "    two", "", "", ""}));
}

// A block fits when topRow + maximumLines - 1 is at most 25, leftColumn + width - 1 is at most 80,
// and maximumLines lies between 1 and the capacity. Five lines from row 22 would end on row 26,
// and a width of 70 from column 12 would end at column 81.
struct FitCase {
    int topRow;
    int leftColumn;
    int width;
    int maximumLines;
    int capacity;
    bool fits;
};

TEST(BlockEditor, ABlockOffTheScreenOrTheListIsAProgrammingError) {
    for (const FitCase& c : {
             FitCase{21, 5, 70, 5, 5, true},     // rows 21 to 25
             FitCase{22, 5, 70, 5, 5, false},    // row 26
             FitCase{16, 5, 70, 10, 10, true},   // rows 16 to 25
             FitCase{17, 5, 70, 10, 10, false},  // row 26
             FitCase{6, 5, 70, 6, 5, false},     // more lines than the list holds
             FitCase{6, 5, 70, 0, 5, false},
             FitCase{6, 11, 70, 5, 5, true},  // columns 11 to 80
             FitCase{6, 12, 70, 5, 5, false},
         }) {
        WatchedConsole w;
        w.t.screen.SetTextWindow(1, 25);
        w.t.screen.MoveCursor(c.topRow, c.leftColumn);
        w.Play("<F10>");
        TextList lines(c.capacity);
        Text leadText;
        int counter = 0;
        if (c.fits) {
            EXPECT_NO_THROW(EditBlock(w.console, lines, leadText, counter, c.width, c.maximumLines))
                << c.topRow << "," << c.leftColumn;
        } else {
            EXPECT_THROW(EditBlock(w.console, lines, leadText, counter, c.width, c.maximumLines),
                         std::logic_error)
                << c.topRow << "," << c.leftColumn;
            // The limits have to be checked before the first drawing, so that a refused block
            // leaves the screen as it was.
            EXPECT_EQ(w.t.RowTrimmed(24), "") << "nothing drawn";
        }
    }
}

// PgUp leaves the block on any line with the lines as they stand, counted as
// far as the user went, and without the bell; F10 is the other way out.
TEST(BlockEditor, PgUpLeavesWithTheLinesAsTheyStand) {
    WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    w.t.screen.MoveCursor(kTopRow, kLeftColumn);
    w.Play("one<Enter>two<Enter>th<Up><PgUp>");
    TextList lines(5);
    Text leadText;
    int counter = kCounterBefore;
    EXPECT_EQ(EditBlock(w.console, lines, leadText, counter, kWidth, 5), Key::PgUp);
    EXPECT_EQ(FromList(lines), (Lines{"    one", "    two", "    th", "", ""}));
    EXPECT_EQ(counter - kCounterBefore, 3);
    EXPECT_EQ(w.t.display.bells, 0);
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u);
}

// A block visited again shows the lines written, as the editor leaves them,
// and nothing where a line is empty.
TEST(BlockEditor, ShowBlockLinesDrawsTheWrittenLinesOnly) {
    WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    for (int row = kTopRow; row <= kTopRow + 4; ++row) {
        Fill(w.t.screen, row, 1, kScreenColumns, U'#', 2, 3);
    }
    w.t.screen.MoveCursor(kTopRow, kLeftColumn);
    TextList lines = ToList({"    one", "", "    three"}, 5);
    ShowBlockLines(w.t.screen, lines, kWidth, 5);
    EXPECT_EQ(w.t.Row(6), "####    one" + std::string(63, ' ') + "######");
    EXPECT_EQ(w.t.Row(7), std::string(80, '#'));
    EXPECT_EQ(w.t.Row(8), "####    three" + std::string(61, ' ') + "######");
    EXPECT_EQ(ColumnsInColour(w.t.screen, 6, 11, 5), "5-74");
    // The cursor is back on the corner, so an EditBlock call can follow at once and lay its fields
    // over the same rows.
    EXPECT_EQ(w.t.screen.CursorRow(), kTopRow);
    EXPECT_EQ(w.t.screen.CursorColumn(), kLeftColumn);
}

}  // namespace
}  // namespace vexaline
