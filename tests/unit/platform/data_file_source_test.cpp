#include "platform/data_file_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/platform_error.h"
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
