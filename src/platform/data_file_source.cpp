#include "platform/data_file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/platform_error.h"

namespace vexaline {

namespace {

// The bytes of an open file descriptor, read in the reader's large blocks;
// closes the descriptor when the reader is done with it.
class FileDescriptorSource final : public ByteSource {
  public:
    FileDescriptorSource(FileDescriptor descriptor, std::string path)
        : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        while (true) {
            ssize_t count = ::read(descriptor_.Get(), buffer, size);
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                throw PlatformError(MessageForSystemError(errno, PathRole::DataFile), path_);
            }
        }
    }

  private:
    FileDescriptor descriptor_;
    std::string path_;
};

}  // namespace

std::unique_ptr<SequentialReader> OpenDataFileOnDisk(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        throw PlatformError(MessageForSystemError(errno, PathRole::DataFile), path);
    }
    int descriptor = file.Get();
    auto source = std::make_unique<FileDescriptorSource>(std::move(file), path);
    // A directory opens for reading here; it is no data file.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        throw PlatformError(MessageForSystemError(errno, PathRole::DataFile), path);
    }
    if (S_ISDIR(status.st_mode)) {
        throw PlatformError(MessageForSystemError(EISDIR, PathRole::DataFile), path);
    }
    return std::make_unique<SequentialReader>(std::move(source), path);
}

}  // namespace vexaline
