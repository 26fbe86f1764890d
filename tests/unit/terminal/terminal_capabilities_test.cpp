// The capabilities as read from the terminfo database of the system.
#include "platform/terminal/terminal_capabilities.h"

#include <algorithm>

#include "platform/terminal/builtin_xterm_entry.h"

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

// The families of terminals that speak xterm's sequences, told by the name
// alone: a family, or a family and a variant after "-" or ".".
TEST(BuiltinXtermEntry, IsForTheTypesOfXtermsFollowers) {
    for (const char* type : {"xterm", "xterm-kitty", "xterm-ghostty", "xterm.js", "alacritty",
                             "alacritty-direct", "foot", "foot-extra", "st-256color", "wezterm",
                             "vte-256color", "gnome-256color", "konsole-direct"}) {
        EXPECT_TRUE(IsXtermCompatibleType(type)) << type;
    }
    for (const char* type : {"", "xtermish", "footnote", "stterm", "screen-256color", "tmux",
                             "rxvt-unicode", "linux", "vt100", "dumb", "ansi", "Xterm"}) {
        EXPECT_FALSE(IsXtermCompatibleType(type)) << type;
    }
}

// A follower's type without an entry of its own gets the built-in description;
// one that has an entry gets its entry, and any other type nothing.
TEST(BuiltinXtermEntry, StandsInOnlyForAMissingEntryOfAnXtermFollower) {
    std::optional<TerminalCapabilities> missing = LoadTerminalCapabilities("xterm-vexaline-none");
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->builtinDescription);
    EXPECT_FALSE(CapabilitiesOf("xterm-256color").builtinDescription);
    EXPECT_FALSE(CapabilitiesOf("xterm").builtinDescription);
    EXPECT_FALSE(LoadTerminalCapabilities("screen-vexaline-none").has_value());
}

// The built-in description says what the system's xterm-256color entry says
// of everything the program reads, but for two strings that are shorter: the
// attributes are reset without choosing the character set again, and the
// alternate screen is entered and left without saving the window title.
TEST(BuiltinXtermEntry, AgreesWithTheSystemsXterm256ColorEntry) {
    TerminalCapabilities builtin = *LoadTerminalCapabilities("xterm-vexaline-none");
    TerminalCapabilities xterm = CapabilitiesOf("xterm-256color");
    const std::pair<const char*, std::string TerminalCapabilities::*> strings[] = {
        {"cup", &TerminalCapabilities::cursorAddress},
        {"hpa", &TerminalCapabilities::columnAddress},
        {"cuf1", &TerminalCapabilities::cursorRight},
        {"cuf", &TerminalCapabilities::cursorRightBy},
        {"cub1", &TerminalCapabilities::cursorLeft},
        {"cub", &TerminalCapabilities::cursorLeftBy},
        {"clear", &TerminalCapabilities::clearScreen},
        {"el", &TerminalCapabilities::clearToEndOfLine},
        {"ed", &TerminalCapabilities::clearToEndOfScreen},
        {"ech", &TerminalCapabilities::eraseCharacters},
        {"bold", &TerminalCapabilities::bold},
        {"rev", &TerminalCapabilities::reverse},
        {"setaf", &TerminalCapabilities::setForeground},
        {"setab", &TerminalCapabilities::setBackground},
        {"civis", &TerminalCapabilities::cursorInvisible},
        {"cnorm", &TerminalCapabilities::cursorNormal},
        {"cvvis", &TerminalCapabilities::cursorVeryVisible},
        {"Ss", &TerminalCapabilities::setCursorStyle},
        {"Se", &TerminalCapabilities::resetCursorStyle},
        {"smkx", &TerminalCapabilities::keypadOn},
        {"rmkx", &TerminalCapabilities::keypadOff},
        {"bel", &TerminalCapabilities::audibleBell},
    };
    for (const auto& [name, member] : strings) {
        EXPECT_EQ(builtin.*member, xterm.*member) << name;
    }
    EXPECT_EQ(xterm.exitAttributes, "\x1b(B" + builtin.exitAttributes);
    EXPECT_EQ(builtin.enterAlternate, "\x1b[?1049h");
    EXPECT_TRUE(xterm.enterAlternate.starts_with(builtin.enterAlternate)) << xterm.enterAlternate;
    EXPECT_EQ(builtin.exitAlternate, "\x1b[?1049l");
    EXPECT_TRUE(xterm.exitAlternate.starts_with(builtin.exitAlternate)) << xterm.exitAlternate;
    EXPECT_EQ(builtin.pcColourOrder, xterm.pcColourOrder);
    EXPECT_EQ(builtin.colours, xterm.colours);
    EXPECT_EQ(builtin.backColourErase, xterm.backColourErase);
    EXPECT_EQ(builtin.eatsNewline, xterm.eatsNewline);
    EXPECT_EQ(builtin.autoMargin, xterm.autoMargin);
    EXPECT_EQ(builtin.terminfoRows, xterm.terminfoRows);
    EXPECT_EQ(builtin.terminfoColumns, xterm.terminfoColumns);
    // Every key the description lists, xterm's entry lists alike.
    EXPECT_EQ(KeyString(builtin, "kf10"), "\x1b[21~");
    for (const vexaline::KeyString& key : builtin.keys) {
        EXPECT_EQ(key.sequence, KeyString(xterm, key.name)) << key.name;
    }
}

}  // namespace
}  // namespace vexaline
