/*
 * Creates or empties a file and sets its length without writing data; failures come back as text,
 * not as exceptions.
 */
#include "support/endless_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexaline::testing {

std::string MakeEndlessFile(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    constexpr off_t kTebibyte = off_t{1} << 40;
    // The second size, 2^40 / 64 = 2^34 bytes or 16 GiB, is tried only when the first is refused.
    bool sized =
        ::ftruncate(descriptor, kTebibyte) == 0 || ::ftruncate(descriptor, kTebibyte / 64) == 0;
    // Read before close, which may change errno.
    std::string failure = sized ? "" : std::strerror(errno);
    ::close(descriptor);
    return failure;
}

}  // namespace vexaline::testing
