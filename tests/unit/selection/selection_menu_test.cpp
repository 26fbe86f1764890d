/*
 * Runs the selection menu on a test console and checks the screen, the returned choice and the
 * loaded lines. A test puts a data file and scripted keys in place, then calls the menu, which
 * reads keys until one is accepted. The screen recorded at the first wait shows the finished menu;
 * the console's own screen afterwards shows the echoed digit and what was loaded. Rows follow from
 * the number N of listed titles: the add-your-own line is on row 6 + N, the prompt on 8 + N and
 * the first loaded line five rows below the prompt, until the window scrolls.
 */
#include "selection/selection_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/screen_grid.h"
#include "support/screen_recorder.h"
#include "support/selection_files.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::ColourLegend;
using testing::ColourMask;
using testing::CrLfLines;
using testing::NumberedEntriesFile;
using testing::RowText;

// The rule stops one column short of the 80-column row. Its mask needs the same length, because
// the colours are compared column by column.
const std::string kRule(79, '=');
const std::string kRuleMask(79, 'Y');
// Must differ from every text the test files load, or a stray write to the list would go
// unnoticed.
const char* const kUntouched = "untouched";

// The menu changes only the foreground, so the caller's background 3 stays
// under everything it writes.
const ColourLegend kLegend = {{' ', "7/3"}, {'c', "11/3"}, {'W', "15/3"}, {'Y', "14/3"}};

// The text window of rows 3 to 24 under a title bar, cleared in 7 on 3, as the
// caller leaves it; the keyboard keeps the screen of every wait for a key.
struct MenuFixture {
    MenuFixture() {
        t.screen.MoveCursor(1, 1);
        t.screen.Write("title bar");
        t.screen.SetTextWindow(3, 24);
        t.screen.SetColour(7, 3, 1);
        t.screen.Clear();
        // The list counts from 1, so the loop includes Capacity() itself. Filling every slot lets
        // a test tell a line the menu wrote from one it left alone.
        for (int k = 1; k <= lines.Capacity(); ++k) {
            lines[k] = ToText(kUntouched);
        }
    }

    // The file and the keys must be in place before the call, which consumes them. The line count
    // is added to the counter, so one loaded line takes it from 4 to 5.
    void Choose(const std::string& bytes, std::initializer_list<KeyCode> keys) {
        t.files.dataFiles["LETTERS"] = bytes;
        t.keyboard.Keys(keys);
        FileChoice chosen = ChooseFromFile(console, "LETTERS", lines);
        counter += chosen.lineCount;
        choice = chosen.choice;
    }

    // The reference points into the recorder's snapshots, so it is good only while the fixture
    // lives.
    const TextScreen& AtFirstWait() const { return keyboard.snapshots.at(0); }

    // Must stay the first member: the three references below bind to its parts, and members are
    // initialised in the order of declaration.
    testing::WatchedConsole watched;
    testing::TestConsole& t = watched.t;
    testing::ScreenRecorder& keyboard = watched.watcher;
    Console& console = watched.console;
    TextList lines{10};
    // Neither start value can pass for a result: a counter still at 4 means nothing was loaded,
    // and -1 is neither an entry number nor the 0 of the add-your-own line.
    int counter = 4;
    int choice = -1;
};

struct ExpectedRow {
    int row;
    std::string text;
    // One legend letter per column, a space standing for the 7 on 3 of the cleared window. Blanks
    // written in another colour show up here though the text hides them.
    std::string colours;
};

void ExpectRows(const TextScreen& screen, const std::vector<ExpectedRow>& rows) {
    for (const ExpectedRow& expected : rows) {
        EXPECT_EQ(RowText(screen, expected.row), expected.text) << "row " << expected.row;
        EXPECT_EQ(ColourMask(screen, expected.row, kLegend), expected.colours)
            << "colours of row " << expected.row;
    }
}

// The two-entry LETTERS file that the README shows as its example.
const std::string kWorkedExample = CrLfLines({
    "0, 2",
    "Polite request",
    "\"Final notice, please act\"",
    "1, 2",
    "\"I am writing about my recent order.\"",
    "\"Please reply within two weeks.\"",
    "2, 1",
    "\"This is my last letter on this matter.\"",
});

TEST(ChooseFromFile, WorkedExampleListsTheTitlesAndLoadsTheChosenEntry) {
    MenuFixture f;
    f.Choose(kWorkedExample, {'2'});

    // On row 6 the white part covers columns 10 to 20, that is seven blanks, "<1>" and one more
    // blank; the dots and the title follow from column 21.
    ExpectRows(f.AtFirstWait(), {
                                    {3, "", ""},
                                    {4, "         Please make your selection from below:",
                                     "         YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY"},
                                    {5, "", ""},
                                    {6, "                <1> ..... Polite request",
                                     "         WWWWWWWWWWWcccccccccccccccccccc"},
                                    {7, "                <2> ..... Final notice, please act",
                                     "         WWWWWWWWWWWcccccccccccccccccccccccccccccc"},
                                    {8, "                <3> ..... Add your own.",
                                     "         WWWWWWWWWWWccccccccccccccccccc"},
                                    {9, "", ""},
                                    {10, "         Your Selection:", "         YYYYYYYYYYYYYYYY"},
                                });
    // The prompt ends in a coloured blank at column 25, hence 16 letters in the mask for 15
    // visible characters, and the key is awaited at column 26.
    EXPECT_EQ(f.AtFirstWait().CursorRow(), 10);
    EXPECT_EQ(f.AtFirstWait().CursorColumn(), 26);

    // The echoed digit takes column 26 in the prompt's colour, which makes the mask 17 letters
    // long.
    ExpectRows(f.t.screen, {
                               {10, "         Your Selection: 2", "         YYYYYYYYYYYYYYYYY"},
                               {11, "", ""},
                               {12, kRule, kRuleMask},
                               {13, "         Your selection is as follows:",
                                "         YYYYYYYYYYYYYYYYYYYYYYYYYYYYYY"},
                               {14, kRule, kRuleMask},
                               {15, "    This is my last letter on this matter.",
                                "cccccccccccccccccccccccccccccccccccccccccc"},
                               {16, "", ""},
                           });
    EXPECT_EQ(RowText(f.t.screen, 1), "title bar");
    EXPECT_EQ(f.t.screen.CursorRow(), 16);
    EXPECT_EQ(f.t.screen.CursorColumn(), 1);

    EXPECT_EQ(f.choice, 2);
    EXPECT_EQ(f.counter, 5);
    // The quotes around the line in the file are gone. Slot 2 keeps its filler because the record
    // has a single line.
    EXPECT_EQ(ToUtf8(f.lines[1]), "This is my last letter on this matter.");
    EXPECT_EQ(ToUtf8(f.lines[2]), kUntouched);
}

struct LayoutCase {
    const char* name;
    int entries;
    std::vector<KeyCode> keys;  // ignored ones first, the accepted one last
    // The number of the chosen entry, or 0 for the add-your-own line whatever digit it carries.
    int choice;
    int addYourOwnRow;
    int promptRow;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class MenuLayout : public ::testing::TestWithParam<LayoutCase> {};

// Only the digits 1 to N + 1 (at most 9) choose; every other key, extended
// keys included, is passed over without a sound.
TEST_P(MenuLayout, PlacesEveryElementAndAcceptsOnlyItsDigits) {
    const LayoutCase& c = GetParam();
    MenuFixture f;
    // The steps of Choose() are repeated here because it takes an initializer list, which cannot
    // be made from the case's vector of keys.
    f.t.files.dataFiles["LETTERS"] = NumberedEntriesFile(c.entries);
    for (KeyCode key : c.keys) {
        f.t.keyboard.Key(key);
    }
    FileChoice chosen = ChooseFromFile(f.console, "LETTERS", f.lines);
    f.counter += chosen.lineCount;
    f.choice = chosen.choice;

    const TextScreen& menu = f.AtFirstWait();
    for (int i = 1; i <= c.entries; ++i) {
        std::string label = std::string(16, ' ') + "<" + std::to_string(i) + "> ";
        EXPECT_EQ(RowText(menu, 5 + i), label + "..... Entry " + std::to_string(i));
    }
    // The label is the entry count plus one even where no single digit can reach it: ten entries
    // give "<11>".
    EXPECT_EQ(RowText(menu, c.addYourOwnRow),
              std::string(16, ' ') + "<" + std::to_string(c.entries + 1) + "> ..... Add your own.");
    EXPECT_EQ(RowText(menu, c.addYourOwnRow + 1), "");
    EXPECT_EQ(RowText(menu, c.promptRow), "         Your Selection:");

    EXPECT_EQ(f.choice, c.choice);
    // No key is left over and there was one wait per key, so the ignored keys were really read and
    // the menu stopped at the accepted one.
    EXPECT_EQ(f.t.keyboard.Remaining(), 0u);
    EXPECT_EQ(f.keyboard.snapshots.size(), c.keys.size());
    EXPECT_EQ(f.t.display.bells, 0);
    std::string digit(1, static_cast<char>(c.keys.back()));
    EXPECT_EQ(RowText(f.t.screen, c.promptRow), "         Your Selection: " + digit);
    // Adding one's own entry loads nothing: a message takes the place of the rule lines, and the
    // counter and the list stay as they were.
    if (c.choice == 0) {
        EXPECT_EQ(RowText(f.t.screen, c.promptRow + 2),
                  "         You will have to add new information to the data file");
        EXPECT_EQ(f.t.screen.CursorRow(), c.promptRow + 3);
        EXPECT_EQ(f.counter, 4);
        EXPECT_EQ(ToUtf8(f.lines[1]), kUntouched);
    } else {
        std::string loaded = "Letter " + digit + " line 1";
        EXPECT_EQ(RowText(f.t.screen, c.promptRow + 5), "    " + loaded);
        EXPECT_EQ(ToUtf8(f.lines[1]), loaded);
        EXPECT_EQ(f.counter, 5);
    }
}

// A digit one to the eye, but not the character '1', so it must not choose entry 1.
const KeyCode kFullWidthOne = 0xFF11;

// The ignored keys sit at the edges of the range. With three entries '4' is the last valid digit,
// so '5' is refused; ':' directly follows '9' in ASCII, so plain subtraction of '0' would turn it
// into 10.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuLayout,
    ::testing::Values(
        LayoutCase{"NoEntries", 0, {'2', '0', 'a', Key::Enter, Key::Esc, '1'}, 0, 6, 8},
        LayoutCase{"ThreeAddYourOwn", 3, {'5', '0', Key::F10, Key::Down, Key::Home, '4'}, 0, 9, 11},
        LayoutCase{"ThreeLoads", 3, {'3'}, 3, 9, 11},
        LayoutCase{"EightAddYourOwnIsNine", 8, {'x', Key::Delete, '9'}, 0, 14, 16},
        // Entries 10 and the add-your-own line 11 are listed but have no key.
        LayoutCase{"TenNineLoads", 10, {':', '0', kFullWidthOne, Key::PgDn, '9'}, 9, 16, 18}),
    testing::ByCaseName());

TEST(ChooseFromFile, TwoDigitLabelIsOneColumnWider) {
    MenuFixture f;
    f.Choose(NumberedEntriesFile(10), {'1'});
    const TextScreen& menu = f.AtFirstWait();
    // "<10>" fills columns 17 to 20, so the dots move from column 21 to 22 and the white part
    // grows from 11 to 12 columns.
    EXPECT_EQ(menu.At(15, 17).character, U'<');
    EXPECT_EQ(menu.At(15, 18).character, U'1');
    EXPECT_EQ(menu.At(15, 19).character, U'0');
    EXPECT_EQ(menu.At(15, 20).character, U'>');
    EXPECT_EQ(menu.At(15, 22).character, U'.');
    EXPECT_EQ(ColourMask(menu, 15, kLegend), "         WWWWWWWWWWWWcccccccccccccc");
}

// A long title is cut where its row ends and never runs onto the next row.
TEST(ChooseFromFile, LongTitlesAreCutAtColumn80) {
    MenuFixture f;
    std::string bytes = NumberedEntriesFile(10);
    std::string longTitle(60, 'T');
    // The line end belongs to the search so that "Entry 1" does not match the start of "Entry 10",
    // but it is not counted in the 7 replaced characters and stays in the file.
    bytes.replace(bytes.find("Entry 1\r\n"), 7, longTitle);
    bytes.replace(bytes.find("Entry 10\r\n"), 8, longTitle);
    f.Choose(bytes, {'1'});
    const TextScreen& menu = f.AtFirstWait();
    // Sixteen blanks, "<1> " and "..... " take 26 columns, which leaves 54 for the title; the
    // two-digit label leaves 53.
    EXPECT_EQ(RowText(menu, 6), "                <1> ..... " + std::string(54, 'T'));
    EXPECT_EQ(RowText(menu, 7), "                <2> ..... Entry 2");
    EXPECT_EQ(RowText(menu, 15), "                <10> ..... " + std::string(53, 'T'));
    EXPECT_EQ(RowText(menu, 16), "                <11> ..... Add your own.");
}

// Line ends on row 24 scroll the window (rows 3 to 24) and leave the title bar.
TEST(ChooseFromFile, LoadedLinesBelowRow24ScrollTheWindow) {
    MenuFixture f;
    f.Choose(NumberedEntriesFile(10, 4), {'9'});
    // The prompt starts on row 18 and the four lines would need rows 23 to 26, with the cursor on
    // 27. The window therefore scrolls three rows: the prompt ends on 15 and entry 1 moves from
    // row 6 to 3.
    ExpectRows(f.t.screen,
               {
                   {3, "                <1> ..... Entry 1", "         WWWWWWWWWWWccccccccccccc"},
                   {15, "         Your Selection: 9", "         YYYYYYYYYYYYYYYYY"},
                   {17, kRule, kRuleMask},
                   {18, "         Your selection is as follows:",
                    "         YYYYYYYYYYYYYYYYYYYYYYYYYYYYYY"},
                   {19, kRule, kRuleMask},
                   {20, "    Letter 9 line 1", "ccccccccccccccccccc"},
                   // Scrolling blanks the bottom row in the colours in force.
                   {23, "    Letter 9 line 4", std::string(80, 'c')},
                   {24, "", std::string(80, 'c')},
               });
    EXPECT_EQ(RowText(f.t.screen, 1), "title bar");
    EXPECT_EQ(f.t.screen.CursorRow(), 24);
    EXPECT_EQ(f.counter, 8);
}

// Past 16 entries only the first 16 titles are listed, so that the
// add-your-own line and the prompt stay inside the text window.
TEST(ChooseFromFile, MoreThanSixteenEntriesListTheFirstSixteen) {
    MenuFixture f;
    f.Choose(NumberedEntriesFile(20), {'9'});
    const TextScreen& menu = f.AtFirstWait();
    EXPECT_EQ(RowText(menu, 21), "                <16> ..... Entry 16");
    // The label counts all 20 entries, not the 16 listed, so "<21>" directly follows "<16>".
    EXPECT_EQ(RowText(menu, 22), "                <21> ..... Add your own.");
    EXPECT_EQ(RowText(menu, 23), "");
    EXPECT_EQ(RowText(menu, 24), "         Your Selection:");
    EXPECT_EQ(f.choice, 9);
    // With the prompt on the bottom row, the six line ends that follow each scroll the window,
    // taking it from row 24 to 18.
    EXPECT_EQ(RowText(f.t.screen, 18), "         Your Selection: 9");
    EXPECT_EQ(RowText(f.t.screen, 22), kRule);
    EXPECT_EQ(RowText(f.t.screen, 23), "    Letter 9 line 1");
}

TEST(ChooseFromFile, ChosenNumberWithoutRecordShowsTheRuleLinesOnly) {
    MenuFixture f;
    // The heading record names two titles, but only entry 1 has a record with lines.
    f.Choose(CrLfLines({"0, 2", "First", "Second", "1, 1", "\"one\""}), {'2'});
    EXPECT_EQ(f.choice, 2);
    EXPECT_EQ(f.counter, 4);
    EXPECT_EQ(ToUtf8(f.lines[1]), kUntouched);
    EXPECT_EQ(RowText(f.t.screen, 12), kRule);
    EXPECT_EQ(RowText(f.t.screen, 13), "         Your selection is as follows:");
    EXPECT_EQ(RowText(f.t.screen, 14), kRule);
    EXPECT_EQ(RowText(f.t.screen, 15), "");
    EXPECT_EQ(f.t.screen.CursorRow(), 15);
}

TEST(ChooseFromFile, MissingFileIsReportedAfterTheHeading) {
    MenuFixture f;
    try {
        FileChoice chosen = ChooseFromFile(f.console, "FROM_WHO", f.lines);
        f.counter += chosen.lineCount;
        f.choice = chosen.choice;
        // Reached only when nothing was thrown. FAIL also leaves the test, so the row check at the
        // end is skipped then.
        FAIL() << "a missing file must end the menu";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "File not found");
        EXPECT_EQ(error.CodePlace(), "FROM_WHO");
    }
    // The heading was already written when the file was looked for, and the error does not erase
    // it.
    EXPECT_EQ(RowText(f.t.screen, 4), "         Please make your selection from below:");
}

// Where the caller lets it go back, PgUp leaves the menu with nothing chosen
// and nothing loaded; elsewhere it is ignored like any key that is no choice.
TEST(ChooseFromFile, PgUpGoesBackOnlyWhereTheCallerSaysSo) {
    const std::string file = NumberedEntriesFile(3);
    {
        MenuFixture f;
        f.t.files.dataFiles["LETTERS"] = file;
        f.t.keyboard.Keys({Key::PgUp});
        FileChoice chosen = ChooseFromFile(f.console, "LETTERS", f.lines, MenuPgUp::GoesBack);
        EXPECT_TRUE(chosen.back);
        EXPECT_EQ(chosen.lineCount, 0);
        EXPECT_EQ(ToUtf8(f.lines[1]), kUntouched);
        EXPECT_EQ(f.t.keyboard.Remaining(), 0U);
    }
    {
        MenuFixture f;
        // Without the extra argument PgUp is read and passed over, and the '2' after it still
        // chooses.
        f.Choose(file, {Key::PgUp, '2'});
        EXPECT_EQ(f.choice, 2);
        EXPECT_EQ(f.t.keyboard.Remaining(), 0U);
    }
}

}  // namespace
}  // namespace vexaline
