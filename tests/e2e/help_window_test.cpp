// F1 and Ctrl-G in a real terminal: the help window over the screen, and the
// terminal showing the screen exactly as before once a key closes it, at
// 80x25, at 80x24 (row 1 left out) and centred in a larger terminal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "support/file_tree.h"

namespace vexaline::e2e {
namespace {

// Every cell's character and look, and the cursor.
struct TerminalView {
    std::vector<std::string> rows;
    std::vector<std::vector<CellLook>> looks;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = false;
    int cursorShape = 0;
};

TerminalView ViewOf(const PtyTerminal& t, int rows, int columns) {
    TerminalView view;
    for (int row = 1; row <= rows; ++row) {
        view.rows.push_back(t.Row(row));
        std::vector<CellLook> looks;
        for (int column = 1; column <= columns; ++column) {
            looks.push_back(t.Look(row, column));
        }
        view.looks.push_back(looks);
    }
    view.cursorRow = t.CursorRow();
    view.cursorColumn = t.CursorColumn();
    view.cursorVisible = t.CursorVisible();
    view.cursorShape = t.CursorShape();
    return view;
}

void ExpectSameView(const TerminalView& before, const TerminalView& after) {
    EXPECT_EQ(after.rows, before.rows);
    for (std::size_t row = 0; row < before.looks.size(); ++row) {
        for (std::size_t column = 0; column < before.looks[row].size(); ++column) {
            const CellLook& was = before.looks[row][column];
            const CellLook& is = after.looks[row][column];
            ASSERT_TRUE(was.foreground == is.foreground && was.background == is.background &&
                        was.bold == is.bold && was.reverse == is.reverse)
                << "row " << row + 1 << ", column " << column + 1;
        }
    }
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorColumn, before.cursorColumn);
    EXPECT_EQ(after.cursorVisible, before.cursorVisible);
    EXPECT_EQ(after.cursorShape, before.cursorShape);
}

struct SizeCase {
    const char* name;
    int rows;
    int columns;
    std::string helpKey;
};

TEST(HelpWindow, TheTerminalShowsTheScreenAsItWasOnceTheHelpCloses) {
    for (const SizeCase& c : {SizeCase{"80x25, F1", 25, 80, std::string(Keys::F1)},
                              SizeCase{"80x24, Ctrl-G", 24, 80, "\x07"},
                              SizeCase{"100x30, F1", 30, 100, std::string(Keys::F1)}}) {
        SCOPED_TRACE(c.name);
        testing::FileTree directory;
        Launch launch = LaunchOf(VEXALINE_BINARY, c.rows, c.columns);
        launch.workingDirectory = directory.Root();
        PtyTerminal t(launch);
        const int top = c.rows == 24 ? -1 : (c.rows - 25) / 2;  // model row 1 on the terminal
        const int left = (c.columns - 80) / 2;
        // In insert mode, so that the block cursor has to come back too.
        ASSERT_TRUE(t.WaitUntil([&] { return t.CursorRow() == 22 + top && t.CursorVisible(); }))
            << t.Dump();
        t.Type(std::string(Keys::Insert) + "smi");
        ASSERT_TRUE(t.WaitForText(22 + top, 36 + left, "smi")) << t.Dump();
        ASSERT_TRUE(t.WaitUntil([&] { return t.CursorColumn() == 39 + left; })) << t.Dump();
        const TerminalView before = ViewOf(t, c.rows, c.columns);

        t.Type(c.helpKey);
        ASSERT_TRUE(t.WaitForRowContaining(3 + top, "Where the letter goes")) << t.Dump();
        ASSERT_TRUE(t.WaitUntil([&] { return !t.CursorVisible(); })) << t.Dump();
        // The key that closes the help is used up: the "x" is not typed.
        t.Type("x");
        ASSERT_TRUE(t.WaitUntil([&] {
            return t.Row(3 + top).find("Where the letter goes") == std::string::npos &&
                   t.CursorVisible();
        })) << t.Dump();
        ExpectSameView(before, ViewOf(t, c.rows, c.columns));

        t.Type(std::string(Keys::Home) + std::string(Keys::Delete) + std::string(Keys::Delete) +
               std::string(Keys::Delete) + "end" + std::string(Keys::Enter));
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0)) << t.Dump();
    }
}

// F1 and Ctrl-G in a paste are text, never keys; a paste while the window is
// open closes it and goes nowhere else.
TEST(HelpWindow, APasteIsTextAndOnlyClosesTheWindow) {
    testing::FileTree directory;
    Launch launch = LaunchOf(VEXALINE_BINARY);
    launch.workingDirectory = directory.Root();
    PtyTerminal t(launch);
    ASSERT_TRUE(t.WaitUntil([&] { return t.CursorRow() == 22 && t.CursorVisible(); })) << t.Dump();
    ASSERT_TRUE(t.BracketedPaste());

    // The Esc of F1's sequence and the Ctrl-G are dropped; the rest is typed.
    t.Paste(std::string(Keys::F1) + "\x07sm");
    ASSERT_TRUE(t.WaitForText(22, 36, "OPsm")) << t.Dump();
    EXPECT_EQ(t.Row(3).find("Where the letter goes"), std::string::npos) << t.Dump();
    ASSERT_TRUE(t.WaitUntil([&] { return t.CursorColumn() == 40; })) << t.Dump();
    const TerminalView before = ViewOf(t, 25, 80);

    t.Type(Keys::F1);
    ASSERT_TRUE(t.WaitForRowContaining(3, "Where the letter goes")) << t.Dump();
    t.Paste("xyz\r\nmore");
    ASSERT_TRUE(t.WaitUntil([&] {
        return t.Row(3).find("Where the letter goes") == std::string::npos && t.CursorVisible();
    })) << t.Dump();
    ExpectSameView(before, ViewOf(t, 25, 80));
    EXPECT_EQ(t.Bells(), 0);

    std::string erase(Keys::Home);
    for (int character = 0; character < 4; ++character) {
        erase += Keys::Delete;
    }
    t.Type(erase + "end" + std::string(Keys::Enter));
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0)) << t.Dump();
}

}  // namespace
}  // namespace vexaline::e2e
