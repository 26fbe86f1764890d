// A test-only library, preloaded into the program, that holds its first write
// or sync of a regular file for a while, so that a test can send a signal at
// exactly that moment. VEXALINE_HOLD names the call ("write" or "fsync"),
// VEXALINE_HOLD_MARK a file that is created once the call is being held.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kHoldSeconds = 20;  // longer than any test waits for the mark

bool held = false;

void HoldIfAsked(const char* call, int descriptor) {
    const char* asked = getenv("VEXALINE_HOLD");
    const char* mark = getenv("VEXALINE_HOLD_MARK");
    struct stat status {};
    if (held || asked == nullptr || mark == nullptr || strcmp(asked, call) != 0 ||
        fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    held = true;
    int created = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (created >= 0) {
        close(created);
    }
    // A signal cuts the sleep short; its handler may end the process then.
    timespec rest{kHoldSeconds, 0};
    nanosleep(&rest, nullptr);
}

}  // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t length) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    HoldIfAsked("write", descriptor);
    return real(descriptor, bytes, length);
}

extern "C" int fsync(int descriptor) {
    using Sync = int (*)(int);
    static auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    HoldIfAsked("fsync", descriptor);
    return real(descriptor);
}
