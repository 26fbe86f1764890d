#include "terminal/signal_watch.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace vexaline {

namespace {

// Every signal whose default action ends the process is one of three kinds.
// A stop signal ends the run the way Ctrl-C does: the letter so far is saved,
// the terminal restored and the signal raised again. The real-time signals
// (SIGRTMIN to SIGRTMAX, known only at run time) are stop signals too.
constexpr std::array kStopSignals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                     SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                     SIGIO,   SIGPWR,  SIGSTKFLT};
// A crash leaves nothing to trust but the prepared reset: the terminal is
// restored and the signal ends the process at once.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS};
// Ignored, so that the write they would interrupt fails with an error the
// program shows ("Disk full" past a file-size limit, a reader gone for a pipe).
constexpr std::array kIgnoredSignals = {SIGXFSZ, SIGPIPE};
constexpr std::size_t kResetCapacity = 512;

// Everything a signal handler touches: plain storage, lock-free flags.
struct HandlerStorage {
    volatile std::sig_atomic_t wakeWrite = -1;
    volatile std::sig_atomic_t stopSignal = 0;
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t suspendRequested = 0;
    volatile std::sig_atomic_t continued = 0;
    volatile std::sig_atomic_t resetReady = 0;
    volatile std::sig_atomic_t styleChanged = 0;
    volatile std::sig_atomic_t woken = 0;  // set before each byte to the wake pipe
    // When the first stop signal came, and how long later ones count as the same stop.
    timespec firstStopAt{};
    long oneStopNanoseconds = 0;
    int terminalDescriptor = -1;
    std::array<char, kResetCapacity> reset{};
    std::size_t resetLength = 0;
    std::array<char, kResetCapacity> styleReset{};
    std::size_t styleResetLength = 0;
    termios modes{};
    void (*volatile earlyEndHandler)() = nullptr;
};

HandlerStorage storage;

void WakeUp() {
    if (storage.wakeWrite >= 0) {
        storage.woken = 1;
        char byte = 0;
        ssize_t ignored = write(storage.wakeWrite, &byte, 1);
        (void)ignored;
    }
}

// Async-signal-safe: write(2) and tcsetattr only.
void EmergencyReset() {
    if (storage.resetReady == 0) {
        return;
    }
    storage.resetReady = 0;
    int savedErrno = errno;
    if (storage.styleChanged != 0) {
        WriteAllFromSignalHandler(storage.terminalDescriptor, storage.styleReset.data(),
                                  storage.styleResetLength);
    }
    WriteAllFromSignalHandler(storage.terminalDescriptor, storage.reset.data(),
                              storage.resetLength);
    tcsetattr(storage.terminalDescriptor, TCSANOW, &storage.modes);
    errno = savedErrno;
}

constexpr long kNanosecondsPerSecond = 1'000'000'000L;

long NanosecondsSince(const timespec& then) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - then.tv_sec) * kNanosecondsPerSecond + (now.tv_nsec - then.tv_nsec);
}

// Ctrl-C or Ctrl-\ typed at the terminal: the kernel's own signal, not a kill.
bool TypedInterrupt(int signal, const siginfo_t* info) {
    return (signal == SIGINT || signal == SIGQUIT) && info != nullptr && info->si_code == SI_KERNEL;
}

// Signals that come together are one stop: a closing terminal, a dropped ssh
// link or a shutdown sends several at once (the hangup from the kernel and
// from the shell, then SIGTERM), and none of them is a user giving up. So a
// second stop signal is noted and the first one's end goes on: the letter so
// far is saved and said, then the program ends by the first signal. Only the
// user, typing Ctrl-C or Ctrl-\ once the stop is a while old, ends the
// saving early; the handler then finishes what was begun and says so.
void OnStopSignal(int signal, siginfo_t* info, void*) {
    if (storage.stopSignal != 0) {
        if (!TypedInterrupt(signal, info) ||
            NanosecondsSince(storage.firstStopAt) < storage.oneStopNanoseconds) {
            return;
        }
        EmergencyReset();
        if (storage.earlyEndHandler != nullptr) {
            storage.earlyEndHandler();
        }
        RaiseWithDefaultAction(signal);
    }
    clock_gettime(CLOCK_MONOTONIC, &storage.firstStopAt);
    storage.stopSignal = signal;
    WakeUp();
}

void OnCrashSignal(int signal) {
    // SA_RESETHAND has put the default action back; raising again ends the process.
    EmergencyReset();
    raise(signal);
}

void OnSuspend(int) {
    storage.suspendRequested = 1;
    WakeUp();
}

void OnContinue(int) {
    storage.continued = 1;
    WakeUp();
}

void OnResize(int) {
    storage.resized = 1;
    WakeUp();
}

void Install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

// A stop signal's handler runs with every other signal held back, so that a
// second one never finds the first half noted.
void InstallStopHandler(int signal) {
    struct sigaction action {};
    action.sa_sigaction = OnStopSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(signal, &action, nullptr);
}

std::terminate_handler previousTerminate = nullptr;

void OnTerminate() {
    EmergencyReset();
    if (previousTerminate != nullptr) {
        previousTerminate();  // says what was thrown, now that the terminal is readable
    }
    std::abort();
}

void CopyInto(std::array<char, kResetCapacity>& target, std::size_t& length,
              const std::string& bytes) {
    length = std::min(bytes.size(), target.size());
    std::memcpy(target.data(), bytes.data(), length);
}

}  // namespace

SignalWatch::SignalWatch(std::chrono::nanoseconds oneStop) {
    std::array<int, 2> pipeEnds{};
    // Both ends never block and stay out of the print spooler, from the start.
    if (pipe2(pipeEnds.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    wakeRead_.Reset(pipeEnds[0]);
    wakeWrite_.Reset(pipeEnds[1]);
    storage.wakeWrite = pipeEnds[1];
    storage.stopSignal = 0;
    storage.resized = 0;
    storage.suspendRequested = 0;
    storage.continued = 0;
    storage.oneStopNanoseconds = static_cast<long>(oneStop.count());
    // No SA_RESTART: a signal also interrupts the poll it comes in.
    for (int signal : kStopSignals) {
        InstallStopHandler(signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        InstallStopHandler(signal);
    }
    for (int signal : kCrashSignals) {
        Install(signal, OnCrashSignal, SA_RESETHAND | SA_NODEFER);
    }
    // They stay ignored after this object: a write to standard error at the
    // very end fails quietly too. A spawned program gets them back as they were.
    for (int signal : kIgnoredSignals) {
        Install(signal, SIG_IGN, 0);
    }
    Install(SIGTSTP, OnSuspend, 0);
    Install(SIGCONT, OnContinue, 0);
    Install(SIGWINCH, OnResize, 0);
    previousTerminate = std::set_terminate(OnTerminate);
}

SignalWatch::~SignalWatch() {
    std::set_terminate(previousTerminate);
    for (int signal : kCrashSignals) {
        std::signal(signal, SIG_DFL);
    }
    for (int signal : {SIGTSTP, SIGCONT, SIGWINCH}) {
        std::signal(signal, SIG_DFL);
    }
    // Stop signals keep their handler: one that comes now stays noted for main.
    storage.resetReady = 0;
    // The pipe closes with this object; a handler must not write to its
    // number once another file may have it.
    storage.wakeWrite = -1;
}

int SignalWatch::WakeDescriptor() const {
    return wakeRead_.Get();
}

bool SignalWatch::StopCame() const {
    return storage.stopSignal != 0;
}

PendingSignals SignalWatch::Take() {
    // Cleared before the drain: a handler that runs after it sets the flag
    // again, so a byte never stays in the pipe unread (poll would not sleep).
    // Without a wake-up, looking at the pipe after every key would be wasted.
    if (storage.woken != 0) {
        storage.woken = 0;
        std::array<char, 64> drain{};
        while (read(wakeRead_.Get(), drain.data(), drain.size()) > 0) {
        }
    }
    PendingSignals pending;
    pending.stopSignal = storage.stopSignal;
    pending.resized = storage.resized != 0;
    pending.suspendRequested = storage.suspendRequested != 0;
    pending.continued = storage.continued != 0;
    storage.resized = 0;
    storage.suspendRequested = 0;
    storage.continued = 0;
    return pending;
}

void SignalWatch::PrepareEmergencyReset(int terminalDescriptor, const std::string& resetBytes,
                                        const termios& modes) {
    storage.resetReady = 0;
    storage.terminalDescriptor = terminalDescriptor;
    CopyInto(storage.reset, storage.resetLength, resetBytes);
    storage.modes = modes;
    storage.resetReady = 1;
}

void SignalWatch::PrepareCursorStyleReset(const std::string& bytes) {
    CopyInto(storage.styleReset, storage.styleResetLength, bytes);
}

void SignalWatch::NoteCursorStyleChanged() {
    storage.styleChanged = 1;
}

void SignalWatch::SetEarlyEndHandler(void (*earlyEndHandler)()) {
    storage.earlyEndHandler = earlyEndHandler;
}

void SignalWatch::DropEmergencyReset() {
    storage.resetReady = 0;
}

void SignalWatch::StopProcessForSuspend() {
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);  // returns once the process is continued
    Install(SIGTSTP, OnSuspend, 0);
    storage.continued = 0;
}

bool SignalWatch::StopForTheTerminal() {
    struct sigaction action {};
    sigset_t blocked;
    if (sigaction(SIGTTOU, nullptr, &action) != 0 || action.sa_handler != SIG_DFL ||
        sigprocmask(SIG_BLOCK, nullptr, &blocked) != 0 || sigismember(&blocked, SIGTTOU) == 1) {
        return false;
    }
    kill(0, SIGTTOU);  // returns once the process is continued
    return true;
}

// Async-signal-safe, so a handler may end the program through it too. The
// signal is blocked while its own handler runs; unblocked, the raise ends the
// process by the signal, as the shell should see it.
void RaiseWithDefaultAction(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace vexaline
