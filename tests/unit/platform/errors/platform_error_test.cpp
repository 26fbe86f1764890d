/*
 * Turns errno values into the wording shown to the user and compares each with a table. Every row
 * runs as a test of its own: the fixture passes it to a single assertion, and a naming function
 * labels it by errno and role. A failure therefore names the exact row.
 */
#include "platform/errors/platform_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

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

// ENOENT is the one errno listed under both roles, because the role changes its wording: File not
// found for a data file, Path not found for a destination.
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
        // GoogleTest needs unique names, so the role is appended: ENOENT_DataFile and
        // ENOENT_Destination. strerrorname_np is a glibc extension that returns null for an
        // unknown number, so a new row needs an errno it knows.
        return std::string(strerrorname_np(caseInfo.param.error)) +
               (caseInfo.param.role == PathRole::DataFile ? "_DataFile" : "_Destination");
    });

}  // namespace
}  // namespace vexaline
