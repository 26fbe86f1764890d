#include "platform/files/data_file_source.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/errors/platform_error.h"
#include "platform/errors/stop_request.h"
#include "platform/text/text.h"
#include "selection/sequential_reader.h"
#include "support/endless_file.h"
#include "support/file_tree.h"

namespace vexaline {
namespace {

namespace fs = std::filesystem;

class DataFileOnDisk : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        tree_.WriteFile(name, bytes);
        return tree_.PathOf(name);
    }

    testing::FileTree tree_;
    fs::path directory_ = tree_.Root();
};

std::string FailureOf(const std::string& path) {
    try {
        OpenDataFileOnDisk(path);
    } catch (const PlatformError& error) {
        return error.Message() + " at " + error.Place();
    }
    return "opened";
}

TEST_F(DataFileOnDisk, ReadsAFileLargerThanOneBlock) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += "\"line " + std::to_string(i) + "\"\r\n";
    }
    SequentialReader reader(OpenDataFileOnDisk(Write("LETTERS", bytes)), "LETTERS");
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(ToUtf8(reader.ReadLine()), "\"line " + std::to_string(i) + "\"");
    }
    EXPECT_TRUE(reader.AtEnd());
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
    SequentialReader reader(OpenDataFileOnDisk(path, stop), path);
    int stopSignal = 0;
    try {
        reader.ReadStringItem();  // one item of zeros, to the end of the file
    } catch (const StopRequest& request) {
        stopSignal = request.signal;
    }
    EXPECT_EQ(stopSignal, SIGTERM);
    EXPECT_EQ(looks, 41) << "a stop is looked for before each read, and acted on at once";
}

TEST_F(DataFileOnDisk, UnreadableFileIsPermissionDenied) {
    std::string path = Write("LETTERS", "0, 0\r\n");
    tree_.SetMode("LETTERS", 0000);
    std::string outcome = testing::RunInChild(testing::RunAs::Unprivileged, [&] {
        if (std::string failure = FailureOf(path); failure != "Permission denied at " + path) {
            throw std::runtime_error(failure);
        }
    });
    EXPECT_EQ(outcome, "");
}

}  // namespace
}  // namespace vexaline
