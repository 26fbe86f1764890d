// The bounded write of the program's last lines: a descriptor that takes
// nothing holds it no longer than its time, and is left as it was found.
#include "platform/file_descriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vexaline {
namespace {

struct Pipe {
    Pipe() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        reader.Reset(ends[0]);
        writer.Reset(ends[1]);
    }
    FileDescriptor reader;
    FileDescriptor writer;
};

TEST(WriteAllWithin, WritesEverythingWhereThereIsRoom) {
    Pipe pipe;
    const std::string line = "Letter so far saved in /tmp/DEAD.VXN\n";
    EXPECT_EQ(WriteAllWithin(pipe.writer.Get(), line.data(), line.size(), 100), 0);
    std::string read(line.size(), '\0');
    EXPECT_EQ(::read(pipe.reader.Get(), read.data(), read.size()),
              static_cast<ssize_t>(line.size()));
    EXPECT_EQ(read, line);
}

TEST(WriteAllWithin, GivesUpOnAFullPipeAndLeavesItBlocking) {
    Pipe pipe;
    fcntl(pipe.writer.Get(), F_SETFL, O_NONBLOCK);
    std::string block(4096, 'x');
    while (write(pipe.writer.Get(), block.data(), block.size()) > 0) {
    }
    fcntl(pipe.writer.Get(), F_SETFL, 0);
    errno = 0;

    EXPECT_EQ(WriteAllWithin(pipe.writer.Get(), block.data(), block.size(), 50), ETIMEDOUT);
    EXPECT_EQ(errno, 0) << "errno is left as it was";
    EXPECT_EQ(fcntl(pipe.writer.Get(), F_GETFL) & O_NONBLOCK, 0) << "the flags are put back";
}

}  // namespace
}  // namespace vexaline
