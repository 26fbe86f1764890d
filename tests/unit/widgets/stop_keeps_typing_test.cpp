// A stop request that comes while the user types leaves what was typed in the
// caller's variables, so that the letter so far can be saved with it.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/stop_request.h"
#include "support/screen_recorder.h"
#include "widgets/block_editor.h"
#include "widgets/edit_field.h"

namespace vexaline {
namespace {

using testing::WatchedConsole;

struct FieldStopCase {
    const char* name;
    std::string text;  // the caller's value before the edit
    std::string keys;  // typed before the stop
    std::string kept;  // the caller's value after the stop
};

TEST(StopKeepsTyping, TheFieldEditorLeavesTheTextAsTypedSoFar) {
    for (const FieldStopCase& c : {
             FieldStopCase{"overwrite", "", "Acme", "Acme"},
             FieldStopCase{"insert before the old text", "Corp", "<Ins>Big ", "Big Corp"},
             FieldStopCase{"trailing blanks go", "ab", "<End>  ", "ab"},
             FieldStopCase{"deleted to nothing", "xy", "<Del><Del>", ""},
             FieldStopCase{"no key yet", "kept", "", "kept"},
         }) {
        WatchedConsole w;
        w.t.screen.SetColour(7, 0);
        w.t.screen.MoveCursor(10, 35);
        w.Play(c.keys);
        w.t.keyboard.Stop(SIGTERM);
        Text text = ToText(c.text);
        EXPECT_THROW(EditField(w.console, text, 35, 65), StopRequest) << c.name;
        EXPECT_EQ(ToUtf8(text), c.kept) << c.name;
    }
}

struct BlockStopCase {
    const char* name;
    std::string keys;
    std::vector<std::string> lines;  // the list of 5 after the stop
    int linesReached;                // what the counter rose by
};

TEST(StopKeepsTyping, TheBlockEditorKeepsTheLineBeingTypedAndCountsTheLinesReached) {
    const std::string lead = "    The facts are ";
    for (const BlockStopCase& c : {
             BlockStopCase{"in the first line", "late", {lead + "late", "", "", "", ""}, 1},
             BlockStopCase{"in the third line",
                           "one<Enter>two<Enter>thr",
                           {lead + "one", "    two", "    thr", "", ""},
                           3},
             BlockStopCase{"back up after going down",
                           "a<Down><Down><Down><Up><Up>b",
                           {lead + "a", "    b", "", "", ""},
                           4},
             BlockStopCase{"the lead text untouched", "", {"    The facts are", "", "", "", ""}, 1},
         }) {
        WatchedConsole w;
        w.t.screen.SetTextWindow(3, 24);
        w.t.screen.MoveCursor(6, 5);
        w.Play(c.keys);
        w.t.keyboard.Stop(SIGHUP);
        TextList lines(5);
        Text leadText = U"The facts are ";
        int counter = 7;
        EXPECT_THROW(EditBlock(w.console, lines, leadText, counter, 70, 5), StopRequest) << c.name;
        std::vector<std::string> kept;
        for (int line = 1; line <= 5; ++line) {
            kept.push_back(ToUtf8(lines[line]));
        }
        EXPECT_EQ(kept, c.lines) << c.name;
        EXPECT_EQ(counter - 7, c.linesReached) << c.name;
    }
}

}  // namespace
}  // namespace vexaline
