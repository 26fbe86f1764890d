/*
 * Starts the program at TERMINAL_PROBE and waits for its text at the top left.
 */
#include <gtest/gtest.h>
#include "pty_terminal.h"
using namespace vexaline::e2e;
TEST(ProbeSmoke, Starts) {
    PtyTerminal t(LaunchOf(TERMINAL_PROBE));
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE")) << t.Dump();
}
