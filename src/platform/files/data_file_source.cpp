#include "platform/files/data_file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors/platform_error.h"
#include "platform/files/file_descriptor.h"

namespace vexaline {

namespace {

// The bytes of an open file descriptor, read in the reader's large blocks;
// closes the descriptor when the reader is done with it.
class FileDescriptorSource final : public ByteSource {
  public:
    FileDescriptorSource(FileDescriptor descriptor, std::string path, StopSignalSource stop)
        : descriptor_(std::move(descriptor)), path_(std::move(path)), stop_(std::move(stop)) {}

    // A stop is looked for once a block (64 KiB): reading a regular file
    // never waits long, so a stop ends the longest read at once.
    std::size_t Read(char* buffer, std::size_t size) override {
        while (true) {
            if (int stopSignal = stop_.pendingStop ? stop_.pendingStop() : 0; stopSignal != 0) {
                throw StopRequest{stopSignal};
            }
            ssize_t count = ::read(descriptor_.Get(), buffer, size);
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                Fail(errno);
            }
        }
    }

    [[noreturn]] void Fail(int errorNumber) const {
        ThrowSystemError(errorNumber, PathRole::DataFile, path_);
    }

  private:
    FileDescriptor descriptor_;
    std::string path_;
    StopSignalSource stop_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenDataFileOnDisk(const std::string& path, StopSignalSource stop) {
    // O_NONBLOCK: a pipe with no writer, or a device, must not hold up the
    // open before it is refused. O_NOCTTY: a terminal named as a data file
    // never becomes the program's controlling terminal.
    FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!opened.IsOpen()) {
        ThrowSystemError(errno, PathRole::DataFile, path);
    }
    int descriptor = opened.Get();
    auto source = std::make_unique<FileDescriptorSource>(std::move(opened), path, std::move(stop));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        source->Fail(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        source->Fail(EISDIR);
    }
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        source->Fail(errno);
    }
    return source;
}

}  // namespace vexaline
