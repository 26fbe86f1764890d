// WaitForKey between screens and PauseOrKey after an entry.
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/screen_recorder.h"
#include "widgets/pause_or_key.h"
#include "widgets/wait_for_key.h"

namespace vexaline {
namespace {

using testing::TestConsole;
using testing::WatchedConsole;

// The frame of the run: a title bar on rows 1 and 2, the window on rows 3 to 24.
void DrawFrame(TextScreen& screen) {
    // Every row gets text and the colours differ from the 11 on 5 expected later, so a row that is
    // not cleared shows up. The cursor is left visible for the same reason.
    screen.SetColour(14, 4);
    screen.MoveCursor(1, 1);
    screen.Write("title bar");
    screen.SetTextWindow(3, 24);
    screen.SetColour(15, 0);
    for (int row = 3; row <= 24; ++row) {
        screen.MoveCursor(row, 1);
        screen.Write("text of row " + std::to_string(row));
    }
    screen.MoveCursor(25, 1);
    screen.Write("row 25");
    screen.ShowCursor(true);
}

TEST(WaitForKey, ShowsThePromptWaitsAndClearsTheWindow) {
    WatchedConsole w;
    DrawFrame(w.t.screen);
    // The prompt is gone once WaitForKey returns, so the hook copies the rows and colours at the
    // moment of the wait, and they are compared afterwards.
    std::string rowAtWait24, rowAtWait25, colourAtWait;
    w.watcher.beforeWait = [&](int) {
        rowAtWait24 = w.t.RowTrimmed(24);
        rowAtWait25 = w.t.RowTrimmed(25);
        // Column 5 of row 25 is the first letter of the prompt after its four blanks; the two
        // cells in column 80 show that the colour reaches the right edge.
        colourAtWait = w.t.Colours(24, 80) + " " + w.t.Colours(25, 5) + " " + w.t.Colours(25, 80);
    };
    // Two keys are queued but one call may take only one: F1 ends the first wait and x is left for
    // the second.
    w.t.keyboard.Keys({Key::F1, 'x'});

    WaitForKey(w.console);

    ASSERT_EQ(w.watcher.waits.size(), 1u);
    EXPECT_FALSE(w.watcher.waits[0].visible);
    EXPECT_EQ(rowAtWait24, "");
    EXPECT_EQ(rowAtWait25, "    Press any key to continue...");
    EXPECT_EQ(colourAtWait, "14/4 14/4 14/4");
    EXPECT_EQ(w.t.keyboard.Remaining(), 1u) << "an extended key is one key press";

    EXPECT_EQ(w.t.RowTrimmed(1), "title bar") << "rows above the window stay";
    // The loop runs to row 25, one row below the text window, because the prompt there has to go
    // as well.
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(w.t.RowTrimmed(row), "") << "row " << row;
        EXPECT_EQ(w.t.Colours(row, 1), "11/5") << "row " << row;
    }
    EXPECT_EQ(w.t.screen.CursorRow(), 3);
    EXPECT_EQ(w.t.screen.CursorColumn(), 1);
    EXPECT_FALSE(w.t.screen.CursorVisible());
    EXPECT_EQ(w.t.screen.Foreground(), 11);
    EXPECT_EQ(w.t.screen.Background(), 5);
    EXPECT_EQ(w.t.screen.Border(), 1);

    WaitForKey(w.console);
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u) << "the second wait takes the next key";
}

// One script of keys and idle times, the length of the pause asked for, and what should be left of
// both afterwards.
struct PauseCase {
    const char* name;
    std::function<void(testing::ScriptedKeyboard&)> script;  // ends in the key, if any
    float seconds;
    double elapsed;    // on the monotonic clock
    bool keyConsumed;  // else the key is left for the next entry
    // Compared only when the key is left in the keyboard; for a consumed key it just documents the
    // script.
    KeyCode key;       // the key the script ends in
    friend void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }
};

class PauseOrKeyCases : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseOrKeyCases, EndsAtTheFirstKeyOrTheDeadline) {
    const PauseCase& c = GetParam();
    TestConsole t;
    c.script(t.keyboard);
    // Colour, cursor place and visibility are set before the revision is taken, so the later
    // comparison sees only what the pause itself does.
    t.screen.SetColour(3, 2);
    t.screen.MoveCursor(7, 9);
    t.screen.ShowCursor(true);
    unsigned long revision = t.screen.Revision();
    double start = t.clock.monotonic;

    PauseOrKey(t.console, c.seconds);

    EXPECT_DOUBLE_EQ(t.clock.monotonic - start, c.elapsed);
    EXPECT_EQ(t.keyboard.KeysRead(), c.keyConsumed ? 1 : 0);
    EXPECT_EQ(t.screen.Revision(), revision) << "the pause draws nothing";
    EXPECT_EQ(t.screen.Foreground(), 3);
    EXPECT_EQ(t.screen.CursorRow(), 7);
    EXPECT_EQ(t.screen.CursorColumn(), 9);
    // This comes after the KeysRead check because it takes a key itself. It shows that the key was
    // not just uncounted but can still be read.
    if (!c.keyConsumed) {
        EXPECT_EQ(t.keyboard.WaitForKeyPress(), c.key) << "the key waits for the next entry";
    }
}

// The deadline counts from the start of the pause and is not renewed by an idle stretch. In
// RunsOutInPieces, 0.25 and 0.25 add up to the 0.5 asked for, so the pause ends there and the last
// idle second and the n come after it.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseOrKeyCases,
    ::testing::Values(
        // A key waits already: it ends the pause at once. A character, or a
        // paste, is the start of the next entry and stays for it; any other
        // key is used up.
        PauseCase{"CharacterWaitingIsLeft", [](auto& k) { k.Key('n'); }, 1.5f, 0.0, false, 'n'},
        PauseCase{"PasteWaitingIsLeft", [](auto& k) { k.Paste("text"); }, 1.5f, 0.0, false,
                  Key::Paste},
        PauseCase{"FunctionKeyWaitingIsConsumed", [](auto& k) { k.Key(Key::F1); }, 1.5f, 0.0, true,
                  Key::F1},
        PauseCase{"CharacterWhilePausingIsLeft", [](auto& k) { k.Idle(0.25).Key(U'ü'); }, 1.0f,
                  0.25, false, U'ü'},
        PauseCase{"EnterWhilePausingIsConsumed", [](auto& k) { k.Idle(0.25).Key(Key::Enter); },
                  1.0f, 0.25, true, Key::Enter},
        PauseCase{"RunsOutBeforeTheKey", [](auto& k) { k.Idle(3.0).Key('n'); }, 1.5f, 1.5, false,
                  'n'},
        PauseCase{"RunsOutInPieces", [](auto& k) { k.Idle(0.25).Idle(0.25).Idle(1.0).Key('n'); },
                  0.5f, 0.5, false, 'n'},
        PauseCase{"ZeroSecondsWithoutAKey", [](auto& k) { k.Idle(1.0).Key('n'); }, 0.0f, 0.0, false,
                  'n'}),
    testing::ByCaseName());

// An empty script must not end the pause early or keep it waiting for a key: the clock moves on by
// exactly the half second.
TEST(PauseOrKey, WithNothingScriptedLastsItsTime) {
    TestConsole t;
    double start = t.clock.monotonic;
    PauseOrKey(t.console, 0.5f);
    EXPECT_DOUBLE_EQ(t.clock.monotonic - start, 0.5);
}

}  // namespace
}  // namespace vexaline
