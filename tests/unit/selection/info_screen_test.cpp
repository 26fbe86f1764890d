/*
 * Compares the two information pages with full pictures of the screen, both text and colours. The
 * expected pages are lists of GridRow, which ExpectGrid checks row by row against a live screen or
 * a recorded snapshot. The first page must return without reading a key and leave cursor, colours
 * and window ready for the prompt that follows. The second is drawn over it, so its test calls
 * both in that order and inspects the picture recorded while the second ran.
 */
#include "selection/info_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/screen_grid.h"
#include "support/screen_recorder.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::ColourLegend;
using testing::ColourMask;
using testing::RowText;

// Maps a mask letter to a foreground/background pair. Blank stands for the body colours 11/5, so
// an empty mask means a row without highlights.
const ColourLegend kLegend = {{' ', "11/5"}, {'W', "15/5"}, {'Y', "14/4"}};
// 80 letters, so the title bar's colours must span the full width and not just its words.
const std::string kBarMask(80, 'Y');

// A default GridRow has two empty strings, which ExpectGrid uses to demand a blank row in the body
// colours.
struct GridRow {
    std::string text;
    std::string colours;
};

// Rows firstRow on, as text and colour mask; rows past the list are blank.
void ExpectGrid(const TextScreen& screen, int firstRow, int lastRow,
                const std::vector<GridRow>& rows) {
    for (int row = firstRow; row <= lastRow; ++row) {
        // Turns a screen row into a list index: with firstRow 3, row 3 is entry 0 and row 18 is
        // entry 15.
        std::size_t index = static_cast<std::size_t>(row - firstRow);
        GridRow expected = index < rows.size() ? rows[index] : GridRow{};
        EXPECT_EQ(RowText(screen, row), expected.text) << "row " << row;
        EXPECT_EQ(ColourMask(screen, row, kLegend), expected.colours) << "colours of row " << row;
    }
}

// clang-format off
const std::vector<GridRow> kTitleBar = {
    {R"(                                   Tolvanex)", kBarMask},
    {R"(                                Vexaline v2.0)", kBarMask},
};

// Sixteen entries cover rows 3 to 18, so rows 19 to 25 must be blank. The text is compared
// character for character, including its spelling and double blanks. A mask starts at column 1
// like the text, so in the "Vexaline v2.0." row the two leading blanks are highlighted too.
const std::vector<GridRow> kFirstPage = {
    {R"()", R"()"},
    {R"(  When you need action,  call  on  your  computer to assist you in the battle)", R"()"},
    {R"(  against evil and injustice.   Use The Tolvanex,)", R"()"},
    {R"(  "Vexaline v2.0.")",
     R"(WWWWWWWWWWWWWWWWWW)"},
    {R"()", R"()"},
    {R"(  The program requires two files to  located in the same subdirectory as  the)", R"()"},
    {R"(  program.   The file  "FROM_WHO",  contains the  names  and addresses of the)",
     R"(                       WWWWWWWWWW)"},
    {R"(  users of this program.   Use a text editor (one that accepts ASCII data) to)", R"()"},
    {R"(  change the data to your name and address.   Use the same file format as the)", R"()"},
    {R"(  example file.)", R"()"},
    {R"()", R"()"},
    {R"(  Supply answers to the questions, menus and fill-in forms,  then the program)", R"()"},
    {R"(  will output your letter to a file (you choose the file name),  which may be)",
     R"(                                    WWWWWWWWWWWWWWWWWWWWWWWWWW)"},
    {R"(  loaded into your favorite word processor or text editor for further editing)", R"()"},
    {R"(  and formating.  If you wish output to the screen use CON as a filename.  If)",
     R"(                                                       WWW)"},
    {R"(  you whish output to the printer, then use the filename: PRN.)",
     R"(                                                          WWW)"},
};

// Nineteen entries cover rows 3 to 21. Mask letters line up with screen cells, not bytes: ► takes
// three bytes in UTF-8 but one cell, so a mask can look shifted against its text in a byte-based
// editor.
const std::vector<GridRow> kSecondPage = {
    {R"()", R"()"},
    {R"(  The other file,  "LETTERS",  contains three complaint letters that can be)",
     R"(                   WWWWWWWWW)"},
    {R"(  selected within the program.   More letters can be added to this file using)", R"()"},
    {R"(  a word processor, in ASCII mode, or a text editor.)", R"()"},
    {R"()", R"()"},
    {R"(  You get to select from three form letters.)", R"()"},
    {R"()", R"()"},
    {R"(  ►  First:  Plain Statement.  Useful to a company or politician.)",
     R"(             WWWWWWWWWWWWWWWW)"},
    {R"()", R"()"},
    {R"(  ►  Second: Computer to Computer.  For those charge cards and other)",
     R"(             WWWWWWWWWWWWWWWWWWWWW)"},
    {R"(     impersonal organizations.)", R"()"},
    {R"()", R"()"},
    {R"(  ►  Third:  To The Big Shots.  Hopefully you'll get their attention.)",
     R"(             WWWWWWWWWWWWWWWWW)"},
    {R"()", R"()"},
    {R"(  ►  You may type in your letter from the keyboard at RUN time for the)",
     R"(             WWWW)"},
    {R"(     rare letter you may need at the moment.)", R"()"},
    {R"()", R"()"},
    {R"(  ►  Other styles can be developed as you need them and added to the.)", R"()"},
    {R"(     LETTERS data file.)",
     R"(WWWWWWWWWWWWW)"},
};
// clang-format on

TEST(ShowInfoScreen, FirstPageDrawsTheTitleBarAndItsTextWithoutWaiting) {
    testing::TestConsole t;
    ShowFirstInfoScreen(t.console);

    ExpectGrid(t.screen, 1, 2, kTitleBar);
    ExpectGrid(t.screen, 3, 25, kFirstPage);
    // Checks the position by absolute column, apart from the row helpers: 35 blanks come before
    // "Tolvanex", 32 before the second line.
    EXPECT_EQ(t.screen.At(1, 36).character, U'T');
    EXPECT_EQ(t.screen.At(2, 33).character, U'V');
    EXPECT_EQ(t.keyboard.KeysRead(), 0);

    // The destination prompt follows from row 20 inside the window of rows 3 to 24.
    EXPECT_EQ(t.screen.CursorRow(), 20);
    // The state from here on is what the caller inherits, so a change to the page's last steps
    // shows up here even when the picture stays the same.
    EXPECT_EQ(t.screen.CursorColumn(), 1);
    EXPECT_EQ(t.screen.Foreground(), 11);
    EXPECT_EQ(t.screen.Background(), 5);
    EXPECT_EQ(t.screen.Border(), 1);
    EXPECT_EQ(t.screen.WindowTop(), 3);
    EXPECT_EQ(t.screen.WindowBottom(), 24);
}

// The second page keeps the title bar and waits for a key.
TEST(ShowInfoScreen, SecondPageKeepsTheTitleBarAndWaits) {
    testing::WatchedConsole w;
    testing::TestConsole& t = w.t;
    ShowFirstInfoScreen(w.console);
    // Leaves text on row 20, where the first page parked the cursor. The second page has its
    // "Other styles" line there, so the exact comparison fails if anything of this word survives.
    t.screen.Write("destination");
    // Queued before the call, since the page reads its key before it returns.
    t.keyboard.Key('x');
    ShowSecondInfoScreen(w.console);

    // ASSERT, because front() on an empty list is undefined. A count of one also shows that the
    // first page added no snapshot.
    ASSERT_EQ(w.watcher.snapshots.size(), 1u);
    const TextScreen& shown = w.watcher.snapshots.front();
    ExpectGrid(shown, 1, 2, kTitleBar);
    // Stops at row 23: the two entries past the list, rows 22 and 23, must be blank, and rows 24
    // and 25 are not compared.
    ExpectGrid(shown, 3, 23, kSecondPage);
    // The queued key is gone, which shows that the page did wait for one.
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
}

}  // namespace
}  // namespace vexaline
