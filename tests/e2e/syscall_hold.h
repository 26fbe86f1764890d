// Holds a running program at a system call from outside (ptrace), so that a
// test acts at exactly that moment: a signal in the middle of a save, a look
// at a file while it is written. It reaches every build of the program alike,
// the static release program included, where no preloaded library can.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "pty_terminal.h"

namespace vexaline::e2e {

class SyscallHold {
  public:
    // Takes the running program over; it must be a child of the test.
    explicit SyscallHold(pid_t program);
    // Lets it go, if still held.
    ~SyscallHold();
    SyscallHold(const SyscallHold&) = delete;
    SyscallHold& operator=(const SyscallHold&) = delete;

    // Lets the program run, signals and all, until it enters the system call
    // number (SYS_write, SYS_fsync ...) on a descriptor whose file's path
    // satisfies pathWanted, and keeps it stopped there. False when the
    // program ended, or the time ran out, before.
    bool HoldAt(long number, const std::function<bool(const std::string& path)>& pathWanted,
                double timeoutSeconds = kDefaultWait);

    // The path of the file the held call is on.
    const std::string& HeldPath() const { return heldPath_; }

    // Lets the program go on from where it is held, as if it never had been;
    // signals sent meanwhile reach it now.
    void Release();

    // Why this system lets no test hold a program (ptrace refused), or "".
    static std::string WhyNoHold();

  private:
    pid_t program_;
    bool attached_ = false;
    std::string heldPath_;
};

// Whether path is the hidden file a save is being written to, in directory.
bool IsStagedFileIn(const std::string& directory, const std::string& path);

}  // namespace vexaline::e2e
