#include "platform/data_file_source.h"

#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/platform_error.h"
#include "platform/stop_request.h"
#include "support/endless_file.h"

namespace vexaline {
namespace {

namespace fs = std::filesystem;

// A temporary tree of mode 0755, so that an unprivileged user can reach the
// files in it; removed afterwards.
class DataFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vexaline-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        fs::permissions(directory_, fs::perms(0755));
    }
    void TearDown() override { fs::remove_all(directory_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        fs::path path = directory_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path directory_;
};

std::string FailureOf(const std::string& path) {
    try {
        OpenDataFileOnDisk(path);
    } catch (const PlatformError& error) {
        return error.Message() + " at " + error.CodePlace();
    }
    return "opened";
}

TEST_F(DataFileOnDisk, ReadsAFileLargerThanOneBlock) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += "\"line " + std::to_string(i) + "\"\r\n";
    }
    auto reader = OpenDataFileOnDisk(Write("LETTERS", bytes));
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(ToUtf8(reader->ReadLine()), "\"line " + std::to_string(i) + "\"");
    }
    EXPECT_TRUE(reader->AtEnd());
}

TEST_F(DataFileOnDisk, FailuresCarryTheReportsMessageAndTheFile) {
    std::string plainFile = Write("plain", "0, 0\r\n");
    fs::create_directory(directory_ / "LETTERS");
    struct Case {
        std::string path;
        std::string message;
    };
    for (const Case& c : {
             Case{(directory_ / "FROM_WHO").string(), "File not found"},
             Case{(directory_ / "LETTERS").string(), "Path/File access error"},
             Case{plainFile + "/FROM_WHO", "Path/File access error"},
         }) {
        EXPECT_EQ(FailureOf(c.path), c.message + " at " + c.path);
    }
}

// Anything but a regular file is refused at once, before a byte is read: a
// pipe without a writer would hold up the open, and a device such as
// /dev/zero would be read for ever.
TEST_F(DataFileOnDisk, OnlyRegularFilesAreRead) {
    fs::path fifo = directory_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::path socketPath = directory_ / "socket";
    int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    fs::create_symlink("/dev/zero", directory_ / "zero");
    for (const std::string& path : {fifo.string(), socketPath.string(),
                                    (directory_ / "zero").string(), std::string("/dev/null")}) {
        EXPECT_EQ(FailureOf(path), "Path/File access error at " + path);
    }
    ::close(listening);
}

// A regular file as long as there is room for (a sparse file of zeros) is
// read until a stop signal comes, which ends the reading at the next block.
TEST_F(DataFileOnDisk, AStopSignalEndsTheReadingOfAnEndlessFile) {
    std::string path = (directory_ / "FROM_WHO").string();
    ASSERT_EQ(testing::MakeEndlessFile(path), "");

    int looks = 0;
    StopSignalSource stop{-1, [&looks] { return ++looks > 40 ? SIGTERM : 0; }};
    auto reader = OpenDataFileOnDisk(path, stop);
    int stopSignal = 0;
    try {
        reader->ReadStringItem();  // one item of zeros, to the end of the file
    } catch (const StopRequest& request) {
        stopSignal = request.signal;
    }
    EXPECT_EQ(stopSignal, SIGTERM);
    EXPECT_EQ(looks, 41) << "a stop is looked for before each read, and acted on at once";
}

// Opens path as the unprivileged user nobody when running as root (where
// permissions stop nothing), and prints the outcome for the death test.
[[noreturn]] void OpenAsUnprivilegedUser(const std::string& path, const std::string& home) {
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        uid_t uid = nobody ? nobody->pw_uid : 65534;
        gid_t gid = nobody ? nobody->pw_gid : 65534;
        ::setenv("HOME", home.c_str(), 1);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            std::fprintf(stderr, "could not become nobody\n");
            std::_Exit(3);
        }
    }
    std::fprintf(stderr, "%s\n", FailureOf(path).c_str());
    std::_Exit(0);
}

TEST_F(DataFileOnDisk, UnreadableFileIsPermissionDenied) {
    std::string path = Write("LETTERS", "0, 0\r\n");
    fs::permissions(path, fs::perms::none);
    EXPECT_EXIT(OpenAsUnprivilegedUser(path, directory_.string()), ::testing::ExitedWithCode(0),
                "Permission denied at " + path);
}

}  // namespace
}  // namespace vexaline
