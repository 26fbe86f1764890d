// The sample data in a real terminal: a destination, information screen 2,
// the menu over the sample LETTERS, a choice and its lines shown.
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "support/file_tree.h"
#include "test_files.h"

namespace vexaline::e2e {
namespace {

namespace fs = std::filesystem;

TEST(SampleLetters, AChoiceFromTheMenuShowsItsLinesFromColumn5) {
    // Declared before the terminal, so it is destroyed after it and the program's working
    // directory outlasts the run.
    testing::FileTree directory;
    for (const char* name : {"LETTERS", "FROM_WHO"}) {
        directory.WriteFile(name, ReadWholeFile(fs::path(VEXALINE_DATA_DIR) / name));
    }
    Launch launch = LaunchOf(VEXALINE_BINARY, 25, 80);
    launch.workingDirectory = directory.Root();
    PtyTerminal t(launch);

    // Keys go only once their prompt is up; a failed wait ends the test here with a dump of the
    // screen.
    ASSERT_TRUE(t.WaitForText(20, 28, "Create A New Letter File")) << t.Dump();
    t.Type("smith");
    t.Type(Keys::Enter);
    ASSERT_TRUE(t.WaitForText(4, 3, "The other file,")) << t.Dump();
    ASSERT_TRUE(t.WaitForText(25, 5, "Press any key to continue...")) << t.Dump();
    t.Type(" ");
    ASSERT_TRUE(t.WaitForText(11, 10, "Your Selection: ")) << t.Dump();
    // Leading blanks count in these rows: sixteen of them put <1> in column 17. Choice n sits on
    // row 5 + n, so 4 is on row 9.
    EXPECT_EQ(t.RowTrimmed(6), "                <1> ..... Plain Statement");
    EXPECT_EQ(t.RowTrimmed(9), "                <4> ..... Add your own.");

    t.Type("2");
    ASSERT_TRUE(t.WaitForText(14, 10, "Your selection is as follows: ")) << t.Dump();
    EXPECT_EQ(t.RowTrimmed(11), "         Your Selection: 2");
    EXPECT_TRUE(t.WaitForText(16, 5, "Dear Computer:")) << t.Dump();
    // With the match at column 5, four blanks before it prove that the line starts there.
    EXPECT_EQ(t.Text(16, 1, 4), "    ");
    EXPECT_EQ(t.Look(16, 5).foreground, 11);
    EXPECT_TRUE(t.WaitForText(25, 5, "Press any key to continue...")) << t.Dump();

    // The program still waits for a key here, so a signal has to end it.
    t.SendSignal(SIGTERM);
    t.WaitForExit();
}

}  // namespace
}  // namespace vexaline::e2e
