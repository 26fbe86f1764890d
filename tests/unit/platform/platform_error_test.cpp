/*
 * Covers both halves of reporting a system failure: choosing the message for an errno, and drawing
 * the report on the screen. The first half is a table run row by row through a parameterised
 * fixture. The second drives a test console with a key queued beforehand, then reads back the rows
 * drawn and the keys left.
 */
#include "platform/platform_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/error_report.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

struct ErrnoCase {
    int error;
    PathRole role;
    std::string message;
};

class SystemErrors : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(SystemErrors, MapToTheReportMessages) {
    EXPECT_EQ(MessageForSystemError(GetParam().error, GetParam().role), GetParam().message);
}

// Several errno values may share a message: EACCES, EPERM and EROFS all give Permission denied.
// Only ENOENT appears with both roles, and there the message differs.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemErrors,
    ::testing::Values(ErrnoCase{ENOENT, PathRole::DataFile, "File not found"},
                      ErrnoCase{ENOENT, PathRole::Destination, "Path not found"},
                      ErrnoCase{EACCES, PathRole::Destination, "Permission denied"},
                      ErrnoCase{EPERM, PathRole::Destination, "Permission denied"},
                      ErrnoCase{EROFS, PathRole::Destination, "Permission denied"},
                      ErrnoCase{EISDIR, PathRole::DataFile, "Path/File access error"},
                      ErrnoCase{ENOTDIR, PathRole::Destination, "Path/File access error"},
                      ErrnoCase{ENOSPC, PathRole::Destination, "Disk full"},
                      ErrnoCase{EDQUOT, PathRole::Destination, "Disk full"},
                      ErrnoCase{EFBIG, PathRole::Destination, "Disk full"},
                      ErrnoCase{ENAMETOOLONG, PathRole::Destination, "Bad file name"},
                      ErrnoCase{EINVAL, PathRole::Destination, "Bad file name"},
                      ErrnoCase{EMFILE, PathRole::Destination, "Too many files"},
                      ErrnoCase{ENFILE, PathRole::DataFile, "Too many files"},
                      ErrnoCase{ENOMEM, PathRole::Destination, "Out of memory"},
                      ErrnoCase{EIO, PathRole::Destination, "Device I/O error"}),
    [](const auto& caseInfo) {
        // Without the role suffix both ENOENT rows would have the same test name, which GoogleTest
        // rejects.
        return std::string(strerrorname_np(caseInfo.param.error)) +
               (caseInfo.param.role == PathRole::DataFile ? "_DataFile" : "_Destination");
    });

TEST(ErrorReport, IsDrawnAtTheCursorAndWaitsForAKey) {
    testing::TestConsole t;
    t.screen.SetTextWindow(3, 24);
    t.screen.MoveCursor(5, 10);
    // Queued before the call because the report takes a key before it returns; the final check for
    // zero remaining keys shows that it was consumed.
    t.keyboard.Key('x');
    ShowErrorReport(t.console, PlatformError("File not found", "FROM_WHO"));
    // With the cursor put on row 5, the message is expected on row 6 and the prompt on row 7. The
    // error's second argument, FROM_WHO, fills the address, and the two blanks after VEXALIN are
    // part of the exact match.
    EXPECT_EQ(t.RowTrimmed(6), "File not found in module VEXALIN  at address FROM_WHO");
    EXPECT_EQ(t.RowTrimmed(7), "Hit any key to return to system");
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
}

}  // namespace
}  // namespace vexaline
