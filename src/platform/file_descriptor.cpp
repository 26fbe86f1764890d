#include "platform/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace vexaline {

void FileDescriptor::Reset(int descriptor) {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    descriptor_ = descriptor;
}

int FileDescriptor::Release() {
    int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

int FileDescriptor::Close() {
    // The descriptor is gone after close even when it reports an error, so
    // it is never closed twice.
    int descriptor = Release();
    if (descriptor >= 0 && ::close(descriptor) != 0) {
        return errno;
    }
    return 0;
}

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;  // a device that takes nothing would loop for ever
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void WriteAllFromSignalHandler(int descriptor, const char* bytes, std::size_t length) {
    int savedErrno = errno;
    while (length > 0) {
        ssize_t written = ::write(descriptor, bytes, length);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            break;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    errno = savedErrno;
}

}  // namespace vexaline
