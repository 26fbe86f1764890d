// The program's first screen in a real terminal: information screen 1, the
// destination prompt and its field, END, the sizes, and a stop signal.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "support/file_tree.h"
#include "terminal_given_back.h"

namespace vexaline::e2e {
namespace {

constexpr int kFieldRow = 22;
constexpr int kFieldColumn = 36;

// The program in a fresh empty directory of its own, so nothing lands in the tree.
class FirstScreen : public ::testing::Test {
  protected:
    PtyTerminal Start(int rows = 25, int columns = 80) {
        Launch launch = LaunchOf(VEXALINE_BINARY, rows, columns);
        launch.workingDirectory = directory.Root();
        return PtyTerminal(launch);
    }

    testing::FileTree directory;
};

// Waits for the whole first screen: the prompt's field is drawn last.
bool WaitForPrompt(PtyTerminal& t, int rowOffset = 0, int columnOffset = 0) {
    return t.WaitUntil([&] {
        return t.Text(20 + rowOffset, 28 + columnOffset, 24) == "Create A New Letter File" &&
               t.CursorRow() == kFieldRow + rowOffset &&
               t.CursorColumn() == kFieldColumn + columnOffset && t.CursorVisible();
    });
}

TEST_F(FirstScreen, ShowsInformationScreen1AndThePromptAt80x25) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
    struct Piece {
        int row;
        int column;
        const char* text;
        int foreground;
        int background;
    };
    const Piece pieces[] = {
        {1, 36, "Tolvanex", 14, 4},
        {2, 33, "Vexaline v2.0", 14, 4},
        {4, 3, "When you need action,", 11, 5},
        {5, 3, "against evil and injustice.   Use The Tolvanex,", 11, 5},
        {6, 3, "\"Vexaline v2.0.\"", 15, 5},
        {9, 3, "program.   The file  ", 11, 5},
        {9, 24, "\"FROM_WHO\"", 15, 5},
        {9, 34, ",  contains the  names", 11, 5},
        {15, 37, "(you choose the file name)", 15, 5},
        {17, 56, "CON", 15, 5},
        {18, 59, "PRN", 15, 5},
        {20, 28, "Create A New Letter File", 14, 5},
        {21, 32, "(filename only)", 14, 5},
        {kFieldRow, kFieldColumn, "        ", 7, 0},
        {24, 2, "Enter: [CON] for CONsole(screen)", 14, 4},
        {25, 2, "Edit Line:", 14, 4},
    };
    for (const Piece& piece : pieces) {
        std::string text = piece.text;
        SCOPED_TRACE(std::to_string(piece.row) + ": " + text);
        EXPECT_EQ(t.Text(piece.row, piece.column, static_cast<int>(text.size())), text);
        for (int k = 0; k < static_cast<int>(text.size()); ++k) {
            CellLook look = t.Look(piece.row, piece.column + k);
            ASSERT_EQ(look.foreground, piece.foreground) << "column " << piece.column + k;
            ASSERT_EQ(look.background, piece.background) << "column " << piece.column + k;
        }
    }
    // Where the text window is blank, it is magenta; the field's neighbours too.
    EXPECT_EQ(t.Look(3, 1).background, 5);
    EXPECT_EQ(t.Look(kFieldRow, kFieldColumn - 1).background, 5);
    EXPECT_EQ(t.Look(kFieldRow, kFieldColumn + 8).background, 5);
    EXPECT_EQ(t.CursorShape(), 2);  // the thin underline of overwrite mode
}

TEST_F(FirstScreen, At80x24LeavesOutOnlyTheFamilyLine) {
    PtyTerminal t = Start(24, 80);
    ASSERT_TRUE(WaitForPrompt(t, -1)) << t.Dump();
    EXPECT_EQ(t.Text(1, 33, 13), "Vexaline v2.0");
    EXPECT_EQ(t.Dump().find("Tolvanex\n"), std::string::npos);
    EXPECT_EQ(t.Look(1, 1).background, 4);
    EXPECT_EQ(t.Text(24, 2, 10), "Edit Line:");
}

TEST_F(FirstScreen, ALargerTerminalShowsTheScreenCentredInTheBorderColour) {
    PtyTerminal t = Start(30, 100);
    ASSERT_TRUE(WaitForPrompt(t, 2, 10)) << t.Dump();
    EXPECT_EQ(t.Text(3, 46, 8), "Tolvanex");
    EXPECT_EQ(t.Text(4, 43, 13), "Vexaline v2.0");
    EXPECT_EQ(t.Text(27, 12, 10), "Edit Line:");
    for (auto [row, column] : {std::pair{1, 1}, {2, 50}, {3, 10}, {3, 91}, {28, 1}, {30, 100}}) {
        EXPECT_EQ(t.Look(row, column).background, 1) << row << "," << column;
    }
}

TEST_F(FirstScreen, ASmallTerminalAsksForRoomAndTheScreenComesBackWhenThereIsSome) {
    PtyTerminal t = Start(20, 70);
    ASSERT_TRUE(t.WaitUntil([&] { return t.Dump().find("80x25") != std::string::npos; }))
        << t.Dump();
    t.Resize(25, 80);
    ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
    EXPECT_EQ(t.Text(1, 36, 8), "Tolvanex");
    EXPECT_EQ(t.Dump().find("80x25"), std::string::npos);
}

TEST_F(FirstScreen, EndInAnyCaseEndsWithStatus0AndTheTerminalRestored) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
    t.Type("eNd");
    t.Type(Keys::Enter);
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
    ExpectTerminalGivenBack(t);
}

// A terminal that ignores the alternate screen keeps what the program showed
// last: the last screen is blank, with the cursor at the top, over the whole
// terminal, so that the shell's prompt does not land in the middle of a screen.
TEST_F(FirstScreen, EndLeavesATerminalWithoutAnAlternateScreenBlank) {
    for (auto [rows, columns] : {std::pair{25, 80}, {30, 100}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        Launch launch = LaunchOf(VEXALINE_BINARY, rows, columns);
        launch.workingDirectory = directory.Root();
        launch.alternateScreen = false;
        PtyTerminal t(launch);
        int rowOffset = (rows - 25) / 2;
        ASSERT_TRUE(WaitForPrompt(t, rowOffset, (columns - 80) / 2)) << t.Dump();
        t.Type("end");
        t.Type(Keys::Enter);
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
        EXPECT_EQ(t.Dump(), std::string(static_cast<std::size_t>(rows), '\n')) << t.Dump();
        EXPECT_EQ(t.Look(1, 1).background, t.Look(rows, columns).background);
        EXPECT_EQ(t.CursorRow(), 1);
        EXPECT_EQ(t.CursorColumn(), 1);
        EXPECT_TRUE(t.CursorVisible());
    }
}

TEST_F(FirstScreen, TheDestinationFieldTakesEveryKeyOfTheFieldEditor) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
    auto field = [&] { return t.Text(kFieldRow, kFieldColumn, 8); };
    struct Step {
        std::string_view keys;
        const char* field;
        int cursorColumn;  // on the field's row
        int cursorShape;   // libvterm: 1 block (insert), 2 underline (overwrite)
    };
    const Step steps[] = {
        {"smith", "smith   ", 41, 2},
        {Keys::Home, "smith   ", 36, 2},
        {Keys::Insert, "smith   ", 36, 1},
        {"x", "xsmith  ", 37, 1},
        {Keys::End, "xsmith  ", 42, 1},
        {Keys::Backspace, "xsmit   ", 41, 1},  // insert mode closes the gap
        {Keys::Home, "xsmit   ", 36, 1},
        {Keys::Delete, "smit    ", 36, 1},
        {Keys::Insert, "smit    ", 36, 2},
        {"S", "Smit    ", 37, 2},
        {Keys::Right, "Smit    ", 38, 2},
        {Keys::Backspace, "S it    ", 37, 2},  // overwrite mode leaves a blank
        {Keys::Left, "S it    ", 36, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after ") + step.field);
        t.Type(step.keys);
        EXPECT_TRUE(t.WaitUntil([&] {
            return field() == step.field && t.CursorRow() == kFieldRow &&
                   t.CursorColumn() == step.cursorColumn && t.CursorShape() == step.cursorShape;
        })) << "field \""
            << field() << "\" cursor " << t.CursorColumn() << " shape " << t.CursorShape();
    }
    // A blank in the name cuts it there; the second Enter takes "S".
    t.Type(Keys::Enter);
    ASSERT_TRUE(t.WaitUntil([&] { return field() == "S       "; })) << t.Dump();
    t.Type(Keys::Enter);
    ASSERT_TRUE(t.WaitForRowContaining(4, "LETTERS")) << t.Dump();
}

// The presenter sends only what changed: a key typed into the field in
// overwrite mode costs its own byte, on the last cell one more to step back.
// Each key's bytes are counted from the moment the one before was on view.
TEST_F(FirstScreen, AKeyTypedIntoTheFieldCostsOneByte) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
    t.Type("a");
    ASSERT_TRUE(t.WaitUntil([&] { return t.CursorColumn() == kFieldColumn + 1; }));
    struct Echo {
        const char* keys;
        const char* field;
        int column;  // where the cursor stands after them
        std::size_t bytes;
    };
    const Echo echoes[] = {
        {"b", "ab      ", 38, 1},
        {"c", "abc     ", 39, 1},
        {"defgh", "abcdefgh", 43, 6},  // the last cell: h, then back onto it
        // Typed again at the last cell, a character replaces the one before
        // it there, which is lost: the bell says so.
        {"i", "abcdefgi", 43, 3},
        {"j", "abcdefgj", 43, 3},
    };
    std::size_t before = t.Output().size();
    for (const Echo& echo : echoes) {
        t.Type(echo.keys);
        ASSERT_TRUE(t.WaitUntil([&] {
            return t.Text(kFieldRow, kFieldColumn, 8) == echo.field &&
                   t.CursorColumn() == echo.column;
        })) << echo.keys;
        EXPECT_EQ(t.Output().size() - before, echo.bytes) << echo.keys;
        before = t.Output().size();
    }
    EXPECT_EQ(t.Bells(), 2) << "h fills the empty last cell; i and j each lose one";
}

// Without colours the magenta ground of the text shows plain, and what stands
// on another background (the title bar, the help bar, the field) in reverse.
TEST_F(FirstScreen, MonochromeShowsTheGroundPlainAndTheBarsAndTheFieldInReverse) {
    const std::map<std::string, std::string> environments[] = {
        {{"NO_COLOR", "1"}},
        {{"TERM", "vt100"}},
    };
    for (const auto& environment : environments) {
        SCOPED_TRACE(environment.begin()->first + "=" + environment.begin()->second);
        Launch launch = LaunchOf(VEXALINE_BINARY);
        launch.workingDirectory = directory.Root();
        launch.environment = environment;
        PtyTerminal t(launch);
        ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
        for (auto [row, column] : {std::pair{4, 3}, {3, 1}, {22, 35}, {23, 80}}) {
            EXPECT_FALSE(t.Look(row, column).reverse) << row << "," << column;
        }
        for (auto [row, column] : {std::pair{1, 36},
                                   {2, 1},
                                   {kFieldRow, kFieldColumn},
                                   {kFieldRow, kFieldColumn + 7},
                                   {24, 2},
                                   {25, 80}}) {
            EXPECT_TRUE(t.Look(row, column).reverse) << row << "," << column;
        }
        // Brightness is bold: the running text is light cyan, the title yellow.
        EXPECT_TRUE(t.Look(4, 3).bold);
        EXPECT_TRUE(t.Look(1, 36).bold);
        EXPECT_FALSE(t.Look(kFieldRow, kFieldColumn).bold);
    }
}

TEST_F(FirstScreen, SigtermRestoresTheTerminalAndEndsByTheSignal) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForPrompt(t)) << t.Dump();
    t.Type("half");
    ASSERT_TRUE(t.WaitForText(kFieldRow, kFieldColumn, "half"));
    t.SendSignal(SIGTERM);
    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGTERM));
    ExpectTerminalGivenBack(t);
}

}  // namespace
}  // namespace vexaline::e2e
