/*
 * Runs a program in a pseudo-terminal and plays the terminal for it. The constructor forks the
 * child on the slave side and keeps the master; ReadOnce takes the output from there, appending
 * the same bytes to output_ and feeding them to screen_. Nothing reads in the background: the
 * screen moves on only while a call such as WaitUntil, Type or WaitForExit pumps ReadOnce, so a
 * test has to wait before it looks. outputClosed_ ends the waits early, and ended_ records that
 * the child has been reaped.
 */
#include "pty_terminal.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

namespace vexaline::e2e {

namespace {

// A wait looks at the program's state at least this often.
constexpr int kSliceMilliseconds = 50;

// Characters in UTF-8 text: every byte that does not continue a sequence.
std::size_t ToCells(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx and are skipped: "ü" is the bytes C3 BC and counts
    // as 1. As a number of cells this holds for characters one cell wide.
    std::size_t count = 0;
    for (char byte : text) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The steady clock, so that setting the system time cannot stretch or cut a deadline.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Compares just the flags listed here and VMIN; a difference in any other mode goes unnoticed.
bool SameModes(const termios& a, const termios& b) {
    constexpr tcflag_t kLocal = ECHO | ICANON | ISIG | IEXTEN | ECHOE | ECHOK;
    constexpr tcflag_t kInput = ICRNL | IXON | INLCR | IGNCR;
    constexpr tcflag_t kOutput = OPOST | ONLCR;
    return (a.c_lflag & kLocal) == (b.c_lflag & kLocal) &&
           (a.c_iflag & kInput) == (b.c_iflag & kInput) &&
           (a.c_oflag & kOutput) == (b.c_oflag & kOutput) && a.c_cc[VMIN] == b.c_cc[VMIN];
}

// The shell's part of job control: the program in a process group of its
// own in the foreground; when it stops, the shell takes the terminal, says
// so and continues the job at the next byte typed. Ends as the job ended.
[[noreturn]] void RunAsJob(const std::string& program, const std::vector<std::string>& arguments) {
    signal(SIGTTOU, SIG_IGN);  // the shell sets the foreground group from the background
    pid_t job = fork();
    if (job == 0) {
        // Parent and child both set the group and the foreground, since either may run first after
        // the fork; the program must not start while still in the background.
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        // An ignored signal stays ignored across execv, so the default is put back for the
        // program.
        signal(SIGTTOU, SIG_DFL);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    for (;;) {
        int status = 0;
        // WUNTRACED makes waitpid report a stopped job too, not only an ended one.
        if (waitpid(job, &status, WUNTRACED) != job) {
            _exit(125);
        }
        if (WIFSTOPPED(status)) {
            // The shell must be in the foreground before it reads, or the read would stop it with
            // SIGTTIN.
            tcsetpgrp(STDIN_FILENO, getpgrp());
            ssize_t ignored = write(STDOUT_FILENO, kJobStopped.data(), kJobStopped.size());
            char byte = 0;
            // While the terminal is in canonical mode this returns only at the end of a line; a
            // typed "\r" is one as long as ICRNL is set.
            ignored = read(STDIN_FILENO, &byte, 1);
            (void)ignored;
            // The terminal is handed over before SIGCONT, or the job could wake in the background
            // and be stopped again when it touches the terminal.
            tcsetpgrp(STDIN_FILENO, job);
            kill(-job, SIGCONT);
            continue;
        }
        // The shell dies by the job's own signal, so that KilledBy sees the same status with or
        // without job control.
        if (WIFSIGNALED(status)) {
            signal(WTERMSIG(status), SIG_DFL);
            raise(WTERMSIG(status));
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
    }
}

}  // namespace

std::size_t CountOf(const std::string& text, std::string_view piece) {
    std::size_t count = 0;
    // The search goes on one character after each find, so overlapping pieces count: "aa" stands
    // twice in "aaa".
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

Launch LaunchOf(std::string program, int rows, int columns) {
    Launch launch;
    launch.program = std::move(program);
    launch.rows = rows;
    launch.columns = columns;
    return launch;
}

PtyTerminal::PtyTerminal(const Launch& launch)
    : screen_(
          launch.rows, launch.columns,
          [this](std::string_view reply) {
              if (master_ >= 0) {
                  ssize_t ignored = write(master_, reply.data(), reply.size());
                  (void)ignored;
              }
          },
          launch.alternateScreen) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(launch.rows);
    size.ws_col = static_cast<unsigned short>(launch.columns);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    // Taken before the fork, while no program can have changed the modes; ModesRestored and
    // ModesAsAtStart compare with these.
    tcgetattr(slave, &initialModes_);
    std::map<std::string, std::string> environment = {
        {"TERM", "xterm-256color"},
        {"PATH", "/usr/local/bin:/usr/bin:/bin"},
        {"HOME", std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/"},
    };
    for (const auto& [name, value] : launch.environment) {
        environment[name] = value;
    }
    child_ = fork();
    if (child_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child_ == 0) {
        close(master_);
        // Starts a new session with the slave as controlling terminal and as descriptors 0 to 2. A
        // standard error of the test's own must therefore be put in place after it.
        login_tty(slave);
        if (launch.standardError >= 0) {
            dup2(launch.standardError, STDERR_FILENO);
        }
        // The program gets standard input, output and error alone, whatever
        // the test's own process (or ctest) holds open.
        close_range(3, ~0U, 0);
        if (!launch.workingDirectory.empty() && chdir(launch.workingDirectory.c_str()) != 0) {
            _exit(126);
        }
        // The signal mask survives execv, so the program starts with these signals blocked.
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : launch.blockedSignals) {
            sigaddset(&blocked, signal);
        }
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        clearenv();
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        // Does not return: this process stays as the shell, so child_, and with it SendSignal,
        // means the shell and not the program.
        if (launch.underJobControl) {
            RunAsJob(launch.program, launch.arguments);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(launch.program.c_str()));
        for (const std::string& argument : launch.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(launch.program.c_str(), argv.data());
        _exit(127);
    }
    // While the test held the slave open itself, the master would never report that the program's
    // side is gone.
    close(slave);
    // Non-blocking, so that the loop in ReadOnce ends with EAGAIN once all waiting output is
    // taken.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyTerminal::~PtyTerminal() {
    // A child already reaped is left alone: its number may belong to another process by now.
    if (!ended_ && child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void PtyTerminal::Paste(std::string_view text) {
    // Goes by the output read so far, so wait for the program's first screen before pasting.
    if (BracketedPaste()) {
        Type("\x1b[200~" + std::string(text) + "\x1b[201~");
    } else {
        Type(text);
    }
}

// A write may take only part of the bytes; the rest is sent in further rounds. Any error but EINTR
// and EAGAIN drops what is left without a word.
void PtyTerminal::Type(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
            ReadOnce(kSliceMilliseconds);  // the program is busy writing; take its output
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Waits up to the timeout for output, then takes all there is. True means that bytes came; false
// can be a timeout, an interrupted poll or a closed terminal.
bool PtyTerminal::ReadOnce(int timeoutMilliseconds) {
    if (master_ < 0 || outputClosed_) {
        return false;
    }
    pollfd watched{master_, POLLIN, 0};
    int ready = poll(&watched, 1, timeoutMilliseconds);
    if (ready <= 0) {
        return false;
    }
    std::array<char, 8192> buffer{};
    bool any = false;
    for (;;) {
        ssize_t count = read(master_, buffer.data(), buffer.size());
        if (count > 0) {
            output_.append(buffer.data(), static_cast<std::size_t>(count));
            screen_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
            any = true;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count == 0 || (count < 0 && errno != EAGAIN)) {
            outputClosed_ = true;  // every holder of the slave side is gone
        }
        break;
    }
    return any;
}

bool PtyTerminal::WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    double deadline = Now() + timeoutSeconds;
    for (;;) {
        // Looked at before any reading, so a condition that an old screen already meets is true at
        // once.
        if (condition()) {
            return true;
        }
        double remaining = deadline - Now();
        if (remaining <= 0 || outputClosed_) {
            return condition();
        }
        // The 1 added keeps the last wait from rounding to 0 and spinning: 0.4 ms left gives 1 ms,
        // 20 ms gives about 21, and 3 s is cut to the slice of 50.
        ReadOnce(std::min(kSliceMilliseconds, static_cast<int>(remaining * 1000) + 1));
    }
}

bool PtyTerminal::WaitForText(int row, int column, std::string_view text, double timeoutSeconds) {
    return WaitUntil([&] { return Text(row, column, static_cast<int>(ToCells(text))) == text; },
                     timeoutSeconds);
}

bool PtyTerminal::WaitForRowContaining(int row, std::string_view text, double timeoutSeconds) {
    return WaitUntil([&] { return Row(row).find(text) != std::string::npos; }, timeoutSeconds);
}

void PtyTerminal::Resize(int rows, int columns) {
    // The virtual screen changes first, so what the program draws in answer to SIGWINCH meets the
    // new size.
    screen_.Resize(rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtyTerminal::SendSignal(int signal) {
    kill(child_, signal);
}

void PtyTerminal::CloseMaster() {
    close(master_);
    master_ = -1;
    // Lets WaitUntil give up after one last look, and WaitForExit wait for the status alone.
    outputClosed_ = true;
}

void PtyTerminal::TakeOutput() {
    while (ReadOnce(0)) {
    }
}

// Keeps reading while it waits, because a program blocked on a full terminal buffer could never
// exit. After a -1 the child still runs and the call can be repeated; once it has ended, the same
// status is returned again.
int PtyTerminal::WaitForExit(double timeoutSeconds) {
    double deadline = Now() + timeoutSeconds;
    while (!ended_) {
        int status = 0;
        pid_t done = waitpid(child_, &status, WNOHANG);
        if (done == child_) {
            ended_ = true;
            status_ = status;
            break;
        }
        if (Now() > deadline) {
            return -1;
        }
        if (!ReadOnce(kSliceMilliseconds) && outputClosed_) {
            // No output left to take: wait for the status alone, still within the deadline.
            pollfd none{-1, 0, 0};
            poll(&none, 0, kSliceMilliseconds);
        }
    }
    // Takes what was written between the last read and the exit, such as a closing message.
    while (ReadOnce(0)) {
    }
    if (master_ >= 0) {
        // The modes are read through the master, so after CloseMaster there are none and
        // ModesRestored stays false.
        haveFinalModes_ = tcgetattr(master_, &finalModes_) == 0;
    }
    return status_;
}

bool PtyTerminal::ModesAsAtStart() const {
    termios now{};
    return master_ >= 0 && tcgetattr(master_, &now) == 0 && SameModes(initialModes_, now);
}

bool PtyTerminal::ModesRestored() const {
    return haveFinalModes_ && SameModes(initialModes_, finalModes_);
}

// Reads no terminal output, so a condition on a PtyTerminal's screen would not change here; use
// WaitUntil for that.
bool WaitForState(const std::function<bool()>& condition, double timeoutSeconds) {
    double deadline = Now() + timeoutSeconds;
    while (!condition()) {
        if (Now() > deadline) {
            return false;
        }
        pollfd none{-1, 0, 0};
        poll(&none, 0, 2);
    }
    return true;
}

bool ExitedWith(int waitStatus, int code) {
    // The -1 that WaitForExit gives on a timeout is not a status and matches neither helper.
    return waitStatus >= 0 && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == code;
}

bool KilledBy(int waitStatus, int signal) {
    return waitStatus >= 0 && WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == signal;
}

}  // namespace vexaline::e2e
