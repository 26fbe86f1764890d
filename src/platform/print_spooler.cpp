// Printing through `lp`: spawned without a shell, fed through a pipe, its
// output collected for the error message instead of reaching the terminal.
#include "platform/print_spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/platform_error.h"

extern char** environ;

namespace vexaline {
namespace {

constexpr const char* kSpooler = "lp";
// Enough of the spooler's complaint to say what went wrong.
constexpr std::size_t kKeptOutputBytes = 2048;
constexpr std::size_t kReadChunk = 512;
// How often the spooler is looked at where its end cannot be waited for.
constexpr long kLookEvery = 50;  // milliseconds
// How long a spooler told to end (SIGTERM) has before it is made to (SIGKILL).
constexpr auto kGraceToEnd = std::chrono::seconds(1);

// The spooler's complaint begins with its name most often ("lp: Error -
// ..."); it is named once.
[[noreturn]] void ThrowDeviceFault(const std::string& detail) {
    std::string prefix = std::string(kSpooler) + ": ";
    throw PlatformError(ErrorMessage::DeviceFault,
                        detail.starts_with(prefix) ? detail : prefix + detail);
}

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

void OpenPipe(Pipe& pipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        ThrowDeviceFault(std::strerror(errno));
    }
    pipe.readEnd.Reset(ends[0]);
    pipe.writeEnd.Reset(ends[1]);
}

// Broken pipes show as EPIPE from write instead of killing the program while
// the letter is fed to a spooler that ended early.
class IgnoredBrokenPipes {
  public:
    IgnoredBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~IgnoredBrokenPipes() { sigaction(SIGPIPE, &previous_, nullptr); }
    IgnoredBrokenPipes(const IgnoredBrokenPipes&) = delete;
    IgnoredBrokenPipes& operator=(const IgnoredBrokenPipes&) = delete;

  private:
    struct sigaction previous_ {};
};

pid_t StartSpooler(const std::string& title, int input, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);

    // The spooler starts with no signal blocked and a broken pipe or a file
    // past its size limit fatal, as any command started from a shell would,
    // whatever the program has set (it ignores both).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A process group of its own: Ctrl-C or a hangup at the terminal reaches
    // the program, which lets the print job finish, and not the job itself;
    // and a spooler that is ended takes every child it started with it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string program = kSpooler;
    std::string silent = "-s";
    std::string titleOption = "-t";
    std::string titleArgument = title;
    char* arguments[] = {program.data(), silent.data(), titleOption.data(), titleArgument.data(),
                         nullptr};
    pid_t child = -1;
    int result = posix_spawnp(&child, kSpooler, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        ThrowDeviceFault(result == ENOENT ? std::string("not found on PATH")
                                          : std::string(std::strerror(result)));
    }
    return child;
}

using Clock = std::chrono::steady_clock;

// How the exchange with the spooler ended.
enum class Exchanged { SpoolerEnded, Stopped, TimedOut };

// The spooler's own end, as a descriptor that becomes readable then; -1 on
// a system without (the exchange then looks every so often).
FileDescriptor WatchEnd(pid_t child) {
    return FileDescriptor(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
}

bool HasEnded(pid_t child, const FileDescriptor& end, short endEvents) {
    if (end.IsOpen()) {
        return (endEvents & POLLIN) != 0;
    }
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child;
}

void KeepOutput(std::string& kept, const char* chunk, ssize_t got) {
    if (kept.size() < kKeptOutputBytes) {
        kept.append(chunk, std::min(static_cast<std::size_t>(got), kKeptOutputBytes - kept.size()));
    }
}

// What the spooler said up to its end, and no more: a child it left behind
// may hold the output open for as long as it likes.
void TakeOutputLeft(FileDescriptor& output, std::string& kept) {
    if (!output.IsOpen()) {
        return;
    }
    fcntl(output.Get(), F_SETFL, fcntl(output.Get(), F_GETFL) | O_NONBLOCK);
    char chunk[kReadChunk];
    ssize_t got = 0;
    while ((got = read(output.Get(), chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            KeepOutput(kept, chunk, got);
        }
    }
    output.Close();
}

// Feeds the bytes and collects the output at the same time, so that a spooler
// that writes much before it reads can never hold both sides up, until the
// spooler itself has ended. bytes keeps what was not sent. A stop signal ends
// the exchange at once and is put in stopSignal: the user waits for the
// program to end, not for the spooler; so does the deadline.
Exchanged Exchange(pid_t child, std::string_view& bytes, FileDescriptor& input,
                   FileDescriptor& output, std::string& kept, const StopSignalSource& stop,
                   int& stopSignal, Clock::time_point deadline) {
    fcntl(input.Get(), F_SETFL, fcntl(input.Get(), F_GETFL) | O_NONBLOCK);
    if (bytes.empty()) {
        input.Close();
    }
    FileDescriptor end = WatchEnd(child);
    for (;;) {
        // Checked before every wait, so a signal that came before the wake
        // descriptor was watched is not missed.
        if (stop.pendingStop && (stopSignal = stop.pendingStop()) != 0) {
            return Exchanged::Stopped;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Exchanged::TimedOut;
        }
        int timeout = static_cast<int>(end.IsOpen() ? left.count()
                                                    : std::min<long>(left.count(), kLookEvery));
        pollfd watched[4] = {{input.Get(), POLLOUT, 0},
                             {output.Get(), POLLIN, 0},
                             {stop.wakeDescriptor, POLLIN, 0},
                             {end.Get(), POLLIN, 0}};
        if (poll(watched, 4, timeout) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Exchanged::TimedOut;  // cannot wait: as if no answer came
        }
        if (input.IsOpen() && (watched[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            ssize_t written = write(input.Get(), bytes.data(), bytes.size());
            if (written >= 0) {
                bytes.remove_prefix(static_cast<std::size_t>(written));
            } else if (errno != EAGAIN && errno != EINTR) {
                input.Close();  // the spooler stopped reading (EPIPE)
            }
            if (bytes.empty()) {
                input.Close();  // end of the letter
            }
        }
        if (output.IsOpen() && (watched[1].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
            char chunk[kReadChunk];
            ssize_t got = read(output.Get(), chunk, sizeof chunk);
            if (got > 0) {
                KeepOutput(kept, chunk, got);
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                output.Close();
            }
        }
        if (HasEnded(child, end, watched[3].revents)) {
            TakeOutputLeft(output, kept);
            input.Close();
            return Exchanged::SpoolerEnded;
        }
    }
}

int WaitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}

// A spooler that has to go, with every child it started: told to end, then
// made to.
void EndSpooler(pid_t child) {
    kill(-child, SIGTERM);
    auto deadline = Clock::now() + kGraceToEnd;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            kill(-child, SIGKILL);
            return;
        }
        pollfd none{-1, 0, 0};
        poll(&none, 0, kLookEvery);
    }
    kill(-child, SIGKILL);
    (void)WaitForExit(child);
}

// The first line of what the spooler said, without its line end.
std::string FirstLine(const std::string& output) {
    std::string line = output.substr(0, output.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

void SendToPrintSpooler(std::string_view bytes, const std::string& title,
                        const StopSignalSource& stop, std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    Pipe toSpooler;
    Pipe fromSpooler;
    OpenPipe(toSpooler);
    OpenPipe(fromSpooler);

    IgnoredBrokenPipes ignored;
    pid_t child = StartSpooler(title, toSpooler.readEnd.Get(), fromSpooler.writeEnd.Get());
    toSpooler.readEnd.Close();
    fromSpooler.writeEnd.Close();

    std::string output;
    int stopSignal = 0;
    std::string_view unsent = bytes;
    Exchanged exchanged = Exchange(child, unsent, toSpooler.writeEnd, fromSpooler.readEnd, output,
                                   stop, stopSignal, deadline);
    if (exchanged == Exchanged::Stopped) {
        // A job that has the whole letter (it fits in the pipe at once) is
        // left to finish in its own process group; a spooler that has not
        // taken it whole is told to end, so that no part of a letter is printed.
        if (!unsent.empty()) {
            kill(-child, SIGTERM);
        }
        throw StopRequest{stopSignal};
    }
    if (exchanged == Exchanged::TimedOut) {
        EndSpooler(child);
        throw PlatformError(ErrorMessage::DeviceTimeout, kSpooler);
    }
    bool delivered = unsent.empty();
    int status = WaitForExit(child);

    std::string said = FirstLine(output);
    if (status < 0) {
        ThrowDeviceFault(std::strerror(errno));
    }
    if (WIFSIGNALED(status)) {
        ThrowDeviceFault(said.empty() ? "ended by signal " + std::to_string(WTERMSIG(status))
                                      : said);
    }
    if (WEXITSTATUS(status) != 0) {
        ThrowDeviceFault(said.empty() ? "exit status " + std::to_string(WEXITSTATUS(status))
                                      : said);
    }
    if (!delivered) {
        ThrowDeviceFault(said.empty() ? std::string("did not take the whole letter") : said);
    }
}

}  // namespace vexaline
