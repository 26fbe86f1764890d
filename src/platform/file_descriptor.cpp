/*
 * Closes an owned descriptor once and writes buffers whole, going on after partial writes and
 * interruptions. Reset and Close both drop the old number from the object, so the destructor does
 * not close it again. The two writers that return a result give an error number instead of
 * throwing.
 */
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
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

int WriteAllWithin(int descriptor, const char* bytes, std::size_t length, int milliseconds) {
    // A signal handler may interrupt code that is about to read errno, so the value is put back at
    // the end.
    int savedErrno = errno;
    int flags = ::fcntl(descriptor, F_GETFL);
    // The flag belongs to the open file, which duplicates and other processes may share, so it is
    // put back if it was changed here.
    bool madeNonBlocking = flags >= 0 && (flags & O_NONBLOCK) == 0 &&
                           ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    int result = 0;
    while (length > 0) {
        ssize_t written = ::write(descriptor, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0) {
            result = EIO;
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN) {
            result = errno;
            break;
        }
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // Milliseconds since the start, over all writes together: from 10 s 900000000 ns to 12 s
        // 100000000 ns gives 2000 - 800 = 1200.
        long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (elapsed >= milliseconds) {
            result = ETIMEDOUT;
            break;
        }
        // The result of poll is not needed: the loop tries the write again, and the clock ends the
        // wait.
        pollfd room{descriptor, POLLOUT, 0};
        ::poll(&room, 1, static_cast<int>(milliseconds - elapsed));
    }
    if (madeNonBlocking) {
        ::fcntl(descriptor, F_SETFL, flags);
    }
    errno = savedErrno;
    return result;
}

void WriteAllFromSignalHandler(int descriptor, const char* bytes, std::size_t length) {
    (void)WriteAllWithin(descriptor, bytes, length, kLastWordsMilliseconds);
}

}  // namespace vexaline
