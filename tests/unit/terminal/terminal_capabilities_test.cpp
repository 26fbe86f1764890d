// The capabilities as read from the terminfo database of the system.
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vexaline {
namespace {

// Loads the capabilities of a terminal type, leaving curses as it was.
TerminalCapabilities CapabilitiesOf(const char* terminalType) {
    TERMINAL* previous = cur_term;
    int descriptor = open("/dev/null", O_WRONLY);
    int setupError = 0;
    std::string writable = terminalType;
    bool loaded = setupterm(writable.data(), descriptor, &setupError) == OK;
    TerminalCapabilities caps;
    if (loaded) {
        caps = LoadTerminalCapabilities();
        del_curterm(cur_term);
    }
    set_curterm(previous);
    close(descriptor);
    if (!loaded) {
        ADD_FAILURE() << "no terminfo entry for " << terminalType;
    }
    return caps;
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

}  // namespace
}  // namespace vexaline
