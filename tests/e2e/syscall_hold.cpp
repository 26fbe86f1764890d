#include "syscall_hold.h"

#include <linux/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace vexaline::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The system call itself: <sys/ptrace.h> lacks the system call's details
// (PTRACE_GET_SYSCALL_INFO) that <linux/ptrace.h> has, and the two clash.
long Ptrace(long request, pid_t program, unsigned long address, unsigned long data) {
    return syscall(SYS_ptrace, request, program, address, data);
}

// The next stop of the program, or its end: the status as waitpid gives it,
// -1 when the time is over first.
int WaitForStop(pid_t program, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        pid_t done = waitpid(program, &status, WNOHANG | __WALL);
        if (done == program) {
            return status;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        if (Clock::now() > deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

std::string PathOfDescriptor(pid_t program, unsigned long long descriptor) {
    std::error_code error;
    std::filesystem::path link =
        "/proc/" + std::to_string(program) + "/fd/" + std::to_string(descriptor);
    std::filesystem::path target = std::filesystem::read_symlink(link, error);
    return error ? std::string() : target.string();
}

}  // namespace

SyscallHold::SyscallHold(pid_t program) : program_(program) {
    // The program dies with the test rather than stay stopped for ever.
    if (Ptrace(PTRACE_SEIZE, program_, 0, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        throw std::runtime_error(std::string("ptrace: ") + std::strerror(errno));
    }
    attached_ = true;
    Ptrace(PTRACE_INTERRUPT, program_, 0, 0);
    if (WaitForStop(program_, Clock::now() + std::chrono::seconds(10)) < 0) {
        throw std::runtime_error("the program did not stop for the hold");
    }
}

SyscallHold::~SyscallHold() {
    Release();
}

bool SyscallHold::HoldAt(long number,
                         const std::function<bool(const std::string& path)>& pathWanted,
                         double timeoutSeconds) {
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(timeoutSeconds));
    int deliver = 0;
    for (;;) {
        if (Ptrace(PTRACE_SYSCALL, program_, 0, static_cast<unsigned long>(deliver)) != 0) {
            return false;
        }
        deliver = 0;
        int status = WaitForStop(program_, deadline);
        if (status < 0 || !WIFSTOPPED(status)) {
            attached_ = status < 0 && attached_;  // ended: nothing left to let go
            return false;
        }
        int stopSignal = WSTOPSIG(status);
        if (stopSignal == (SIGTRAP | 0x80)) {
            ptrace_syscall_info call{};
            if (Ptrace(PTRACE_GET_SYSCALL_INFO, program_, sizeof call,
                       reinterpret_cast<unsigned long>(&call)) > 0 &&
                call.op == PTRACE_SYSCALL_INFO_ENTRY &&
                static_cast<long>(call.entry.nr) == number) {
                heldPath_ = PathOfDescriptor(program_, call.entry.args[0]);
                if (pathWanted(heldPath_)) {
                    return true;
                }
            }
        } else if ((status >> 16) == 0) {
            deliver = stopSignal;  // a signal on its way to the program: it goes on
        }
    }
}

void SyscallHold::Release() {
    if (!attached_) {
        return;
    }
    attached_ = false;
    // Only a stopped program can be let go: one still running (the time ran
    // out) is stopped first.
    if (Ptrace(PTRACE_DETACH, program_, 0, 0) != 0 && errno == ESRCH &&
        Ptrace(PTRACE_INTERRUPT, program_, 0, 0) == 0) {
        int status = WaitForStop(program_, Clock::now() + std::chrono::seconds(10));
        if (status >= 0 && WIFSTOPPED(status)) {
            Ptrace(PTRACE_DETACH, program_, 0, 0);
        }
    }
}

std::string SyscallHold::WhyNoHold() {
    static const std::string why = [] {
        pid_t child = fork();
        if (child == 0) {
            pause();
            _exit(0);
        }
        std::string reason;
        if (Ptrace(PTRACE_SEIZE, child, 0, 0) != 0) {
            reason = std::string("needs ptrace to hold the program at a system call: ") +
                     std::strerror(errno);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return reason;
    }();
    return why;
}

bool IsStagedFileIn(const std::string& directory, const std::string& path) {
    std::filesystem::path file(path);
    std::string name = file.filename().string();
    return file.parent_path() == std::filesystem::path(directory) &&
           name.starts_with(".vexaline-") && name.ends_with(".tmp");
}

}  // namespace vexaline::e2e
