// Terminfo entries are outside input: an entry whose strings would divide by
// zero, divide the least int by -1 or print a field of two thousand million
// blanks neither crashes the program nor hangs its start. A string it can do
// without is dropped and the first screen comes as usual; without a usable
// cursor address the terminal type is refused with a message.
#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"
#include "support/case_name.h"
#include "support/crafted_terminfo.h"
#include "support/file_tree.h"
#include "terminal_given_back.h"

namespace vexaline::e2e {
namespace {

using testing::CompiledXtermWith;
using testing::CraftedString;

struct CraftedStart {
    const char* name;
    CraftedString crafted;
    bool starts;  // false: refused with a message
};

class CraftedTerminfo : public ::testing::TestWithParam<CraftedStart> {
  protected:
    testing::FileTree tree;
};

TEST_P(CraftedTerminfo, NoEntryCrashesOrHangsTheStart) {
    const CraftedStart& c = GetParam();
    tree.MakeDirectory("terminfo");
    tree.MakeDirectory("run");
    testing::WriteEntry(tree.PathOf("terminfo"), "xterm-crafted", CompiledXtermWith(c.crafted));
    Launch launch = LaunchOf(VEXALINE_BINARY);
    launch.workingDirectory = tree.PathOf("run");
    launch.environment = {{"TERM", "xterm-crafted"}, {"TERMINFO", tree.PathOf("terminfo")}};
    PtyTerminal t(launch);
    if (!c.starts) {
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 2)) << t.Dump();
        EXPECT_NE(t.Output().find("cannot place the cursor"), std::string::npos) << t.Output();
        return;
    }
    ASSERT_TRUE(t.WaitForText(20, 28, "Create A New Letter File")) << t.Dump();
    ASSERT_TRUE(t.WaitUntil([&] { return t.CursorRow() == 22 && t.CursorColumn() == 36; }))
        << t.Dump();
    t.Type("END\r");
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0)) << t.Dump();
    ExpectTerminalGivenBack(t);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CraftedTerminfo,
    ::testing::Values(
        CraftedStart{"CursorAddressDividingByZero",
                     {unibi_cursor_address, "", "\x1b[%p1%{0}%/%d;%p2%dH"},
                     false},
        CraftedStart{"CursorAddressDividingTheLeastIntByMinusOne",
                     {unibi_cursor_address, "", "\x1b[%{2147483647}%{1}%+%{4294967295}%/%dH"},
                     false},
        CraftedStart{"ColumnAddressTwoThousandMillionWide",
                     {unibi_column_address, "", "\x1b[%i%p1%2000000000dG"},
                     true},
        CraftedStart{"EraseDividingByItsCount", {unibi_erase_chars, "", "\x1b[%{9}%p1%/%dX"}, true},
        CraftedStart{"ForegroundWithAPrecisionOfTwoThousandMillion",
                     {unibi_set_a_foreground, "", "\x1b[3%p1%.2000000000dm"},
                     true},
        CraftedStart{
            "CursorStyleRemainderByZero", {unibi_string_begin_, "Ss", "\x1b[%p1%{0}%m%d q"}, true}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline::e2e
