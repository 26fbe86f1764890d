// Which terminals get bracketed paste, and with which strings.
#include "platform/terminal/paste_mode.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace vexaline {
namespace {

struct ModeCase {
    const char* name;
    const char* terminalType;
    // This outranks the name: "screen" with true gets the mode, while "screen-256color" with false
    // gets none.
    bool insideTmux;
    const char* entryModeOn;  // BE as the entry lists it, "" where it does not
    const char* modeOn;       // what the program sends, "" for no mode
};

class PasteModes : public ::testing::TestWithParam<ModeCase> {};

// Only pasteModeOn is set before the call, so the off, start and end strings are looked for in
// what AddKnownPasteMode leaves behind, even in the row where the entry lists its own mode.
TEST_P(PasteModes, AreTheEntrysOrThoseOfTheTerminalsKnownToHaveThem) {
    const ModeCase& c = GetParam();
    TerminalCapabilities caps;
    caps.pasteModeOn = c.entryModeOn;
    AddKnownPasteMode(caps, c.terminalType, c.insideTmux);
    EXPECT_EQ(caps.pasteModeOn, c.modeOn);
    // The four strings stand or fall together: where modeOn is "", the other three must be empty
    // as well.
    bool on = !caps.pasteModeOn.empty();
    EXPECT_EQ(caps.pasteModeOff, on ? "\x1b[?2004l" : "");
    EXPECT_EQ(caps.pasteStart, on ? "\x1b[200~" : "");
    EXPECT_EQ(caps.pasteEnd, on ? "\x1b[201~" : "");
}

// "xterm-kitty" gets the mode and "xtermish" does not, so a bare prefix match would fail the last
// row; likewise "rxvt" must not be taken for "rxvt-unicode".
INSTANTIATE_TEST_SUITE_P(
    Table, PasteModes,
    ::testing::Values(ModeCase{"TheEntrysOwn", "xterm-new", false, "\x1b[?2004h", "\x1b[?2004h"},
                      ModeCase{"AnXtermOfAnyName", "xterm-kitty", false, "", "\x1b[?2004h"},
                      ModeCase{"RxvtUnicode", "rxvt-unicode-256color", false, "", "\x1b[?2004h"},
                      ModeCase{"St", "st-256color", false, "", "\x1b[?2004h"},
                      ModeCase{"TmuxWhateverTermSays", "screen", true, "", "\x1b[?2004h"},
                      ModeCase{"GnuScreen", "screen-256color", false, "", ""},
                      ModeCase{"TheLinuxConsole", "linux", false, "", ""},
                      ModeCase{"OldRxvt", "rxvt", false, "", ""},
                      ModeCase{"ANameThatOnlyBeginsAlike", "xtermish", false, "", ""}),
    testing::ByCaseName());

// The database's own entries list the mode for xterm and tmux.
TEST(PasteModes, AreReadFromTheEntry) {
    for (const char* type : {"xterm-256color", "tmux-256color"}) {
        std::optional<TerminalCapabilities> caps = LoadTerminalCapabilities(type);
        // ASSERT leaves the test at once, since reading through an empty optional is undefined; a
        // missing first entry therefore leaves the second type unchecked.
        ASSERT_TRUE(caps.has_value()) << type;
        EXPECT_EQ(caps->pasteModeOn, "\x1b[?2004h") << type;
        EXPECT_EQ(caps->pasteModeOff, "\x1b[?2004l") << type;
        EXPECT_EQ(caps->pasteStart, "\x1b[200~") << type;
        EXPECT_EQ(caps->pasteEnd, "\x1b[201~") << type;
    }
}

}  // namespace
}  // namespace vexaline
