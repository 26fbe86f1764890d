// The one check that a program gave the terminal back as it found it: the
// normal screen, not the alternate one; the cursor shown; bracketed paste
// off; the tty modes of the start.
#pragma once

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace vexaline::e2e {

inline void ExpectTerminalGivenBack(const PtyTerminal& terminal) {
    EXPECT_FALSE(terminal.AlternateScreen()) << "still on the alternate screen";
    EXPECT_TRUE(terminal.CursorVisible()) << "the cursor is left hidden";
    EXPECT_FALSE(terminal.BracketedPaste()) << "bracketed paste is left on";
    EXPECT_TRUE(terminal.ModesRestored()) << "the tty modes are not those of the start";
}

}  // namespace vexaline::e2e
