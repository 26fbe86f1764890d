// The error report on the screen, as a failure ends the run with it.
#include "error_report.h"

#include <gtest/gtest.h>

#include "platform/errors/platform_error.h"
#include "support/test_platform.h"

namespace vexaline {
namespace {

TEST(ErrorReport, IsDrawnAtTheCursorAndWaitsForAKey) {
    testing::TestPlatform t;
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(5, 10);
    t.keyboard.Key('x');
    ShowErrorReport(t.platform, PlatformError("File not found", "FROM_WHO"));
    EXPECT_EQ(t.RowTrimmed(6), "File not found in module VEXALIN  at address FROM_WHO");
    EXPECT_EQ(t.RowTrimmed(7), "Hit any key to return to system");
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
}

}  // namespace
}  // namespace vexaline
