// The capabilities as read from the terminfo database of the system.
#include "platform/terminal/terminal_capabilities.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace vexaline {
namespace {

TerminalCapabilities CapabilitiesOf(const char* terminalType) {
    std::optional<TerminalCapabilities> caps = LoadTerminalCapabilities(terminalType);
    if (!caps) {
        ADD_FAILURE() << "no terminfo entry for " << terminalType;
        return {};
    }
    return *caps;
}

std::string KeyString(const TerminalCapabilities& caps, std::string_view name) {
    auto key = std::find_if(caps.keys.begin(), caps.keys.end(),
                            [&](const vexaline::KeyString& k) { return k.name == name; });
    return key != caps.keys.end() ? key->sequence : std::string{};
}

// The vt100 entry pads its strings with delays ("$<5>"); sent as they stand,
// they show up on the screen as text.
TEST(TerminalCapabilities, DelaysOfSlowTerminalsAreNotSent) {
    TerminalCapabilities caps = CapabilitiesOf("vt100");
    EXPECT_EQ(caps.clearScreen, "\x1b[H\x1b[J");
    EXPECT_EQ(caps.bold, "\x1b[1m");
    EXPECT_EQ(caps.cursorRight, "\x1b[C");
    EXPECT_EQ(ExpandCapability(caps.cursorAddress, 4, 9), "\x1b[5;10H");
}

// An xterm entry in the database's newer form: its numbers above 32767, the
// strings it adds to the standard ones (the cursor style, keys with
// modifiers), and colour strings that choose among three forms.
TEST(TerminalCapabilities, AnXtermEntryIsReadWhole) {
    TerminalCapabilities caps = CapabilitiesOf("xterm-256color");
    EXPECT_EQ(caps.colours, 256);
    EXPECT_TRUE(caps.backColourErase);
    EXPECT_EQ(caps.clearToEndOfScreen, "\x1b[J");
    EXPECT_EQ(ExpandCapability(caps.setCursorStyle, 3), "\x1b[3 q");
    EXPECT_EQ(caps.resetCursorStyle, "\x1b[2 q");
    EXPECT_EQ(KeyString(caps, "kcuu1"), "\x1bOA");
    EXPECT_EQ(KeyString(caps, "kf10"), "\x1b[21~");
    EXPECT_EQ(KeyString(caps, "kLFT5"), "\x1b[1;5D");
    EXPECT_EQ(ExpandCapability(caps.setForeground, 3), "\x1b[33m");
    EXPECT_EQ(ExpandCapability(caps.setForeground, 11), "\x1b[93m");
    EXPECT_EQ(ExpandCapability(caps.setBackground, 200), "\x1b[48;5;200m");
}

// Parameters filled in as terminfo's language says, whichever way the string
// is written: the plain forms most entries use, and the rest.
TEST(TerminalCapabilities, ParametersAreFilledIn) {
    struct Case {
        const char* capability;
        int first, second;
        const char* expected;
    };
    const Case cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", 0, 0, "\x1b[1;1H"},
        {"\x1b[%i%p1%d;%p2%dH", 24, 79, "\x1b[25;80H"},
        {"\x1b[%p2%d;%p1%dR", 3, 7, "\x1b[7;3R"},
        {"%p1%d%%", 50, 0, "50%"},
        {"\x1b[%p1%dX", 123456, 0, "\x1b[123456X"},
        {"\x1b[%i%p1%02d;%p2%03dH", 4, 9, "\x1b[05;010H"},
        {"\x1b[%p1%{8}%+%dm", 1, 0, "\x1b[9m"},
        {"%p1%c", 65, 0, "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandCapability(c.capability, c.first, c.second), c.expected) << c.capability;
        // What a move is known to cost at least never exceeds what it costs.
        EXPECT_LE(LeastExpansionLength(c.capability), std::string_view(c.expected).size())
            << c.capability;
    }
    EXPECT_EQ(LeastExpansionLength("\x1b[%i%p1%d;%p2%dH"), 6U);
    EXPECT_EQ(LeastExpansionLength("\x1b[%p1%{8}%+%dm"), 0U);  // not told without expanding
}

// A type is the name of an entry: a path, even to an entry, names none.
TEST(TerminalCapabilities, AnUnknownTypeOrAPathHasNone) {
    for (const char* type : {"no-such-terminal", "", "..", "x/xterm", "/lib/terminfo/x/xterm"}) {
        EXPECT_FALSE(LoadTerminalCapabilities(type).has_value()) << type;
    }
}

}  // namespace
}  // namespace vexaline
