// The help keyboard between a screen and the console's keyboard: it answers
// F1 and Ctrl-G itself and passes everything else on as it came, a paste's
// text and a key a pause only looks at included.
#include <gtest/gtest.h>

#include "support/test_console.h"
#include "widgets/edit_field.h"
#include "widgets/help_window.h"

namespace vexaline {
namespace {

const HelpPage kPage{"Keys of this screen", {{"Enter", "goes on"}}};

struct HelpedConsole {
    HelpedConsole() { t.screen.SetTextWindow(3, 24); }

    testing::TestConsole t;
    ConsoleWithHelp helped{t.console, kPage};
};

TEST(HelpKeyboard, PassesOnAPasteAndItsText) {
    HelpedConsole c;
    c.t.keyboard.Paste("Jones\tJr.").Key(Key::Enter);
    Text name = U"Ms ";
    c.t.screen.MoveCursor(13, 38);

    KeyCode endKey = EditField(c.helped.console, name, 35, 60);

    EXPECT_EQ(endKey, Key::Enter);
    EXPECT_EQ(ToUtf8(name), "Ms Jones Jr.");
    EXPECT_EQ(ToUtf8(c.helped.keyboard.PastedText()), "Jones Jr.");
}

// A pause looks at the next key without taking it: F1 looked at opens no
// window, and the key is still there for the screen after the pause.
TEST(HelpKeyboard, LeavesAKeyThatIsOnlyLookedAt) {
    HelpedConsole c;
    c.t.keyboard.Key(Key::F1).Paste("abc");
    const unsigned long revision = c.t.screen.Revision();

    EXPECT_EQ(c.helped.keyboard.NextKeyUntil(c.t.clock.monotonic + 1.0), Key::F1);
    EXPECT_EQ(c.t.screen.Revision(), revision) << "no window drawn";
    EXPECT_EQ(c.helped.keyboard.ReadKeyIfAny(), Key::F1);
    EXPECT_EQ(c.helped.keyboard.NextKeyUntil(c.t.clock.monotonic + 1.0), Key::Paste);
    EXPECT_EQ(c.helped.keyboard.WaitForKeyPress(), Key::Paste);
    EXPECT_EQ(ToUtf8(c.helped.keyboard.PastedText()), "abc");
}

// The paste that closes the window is used up like any closing key: the
// screen's next key is the one after it, and the next paste brings its own text.
TEST(HelpKeyboard, APasteThatClosesTheWindowIsUsedUp) {
    HelpedConsole c;
    c.t.screen.MoveCursor(22, 36);
    c.t.screen.Write(U"smi");
    const TextScreen before = c.t.screen;
    c.t.keyboard.Key(Key::F1).Paste("XYZ").Key('t').Key(Key::CtrlG).Paste("ZZZ").Paste("h");

    EXPECT_EQ(c.helped.keyboard.WaitForKeyPress(), 't');
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            ASSERT_EQ(c.t.screen.At(row, column), before.At(row, column))
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(c.helped.keyboard.WaitForKeyPress(), Key::Paste);
    EXPECT_EQ(ToUtf8(c.helped.keyboard.PastedText()), "h");
    EXPECT_EQ(c.t.keyboard.Remaining(), 0U);
    EXPECT_EQ(c.t.display.bells, 0);
}

}  // namespace
}  // namespace vexaline
