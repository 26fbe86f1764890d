// The signals the terminal program lives with. Stop signals (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT and every other signal whose default ends the process, but
// for crashes), SIGTSTP, SIGCONT and SIGWINCH only note themselves and wake the
// key wait through a self-pipe; the wait acts on them. Stop signals that come
// together are one stop; only Ctrl-C or Ctrl-\ typed once the stop is a few
// seconds old ends the program at once. Crash signals (SIGSEGV,
// SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS) and std::terminate restore
// the terminal with async-signal-safe calls and end the program the signal's
// own way. SIGXFSZ and SIGPIPE are ignored, so writes fail with an error.
#pragma once

#include <chrono>
#include <string>

#include <termios.h>

#include "platform/files/file_descriptor.h"

namespace vexaline {

struct PendingSignals {
    int stopSignal = 0;  // the first stop signal that came, or 0
    bool resized = false;
    bool suspendRequested = false;
    bool continued = false;
};

// How long after the first stop signal others still belong to the same stop.
inline constexpr std::chrono::seconds kOneStop{2};

// Installs the handlers for as long as it lives; one at a time. Handlers need
// storage that outlives any object, so this file keeps it; nothing else does.
class SignalWatch {
  public:
    explicit SignalWatch(std::chrono::nanoseconds oneStop = kOneStop);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // The read end of the self-pipe: readable when a signal came.
    int WakeDescriptor() const;
    // Empties the pipe and returns what came since the last call; a stop signal stays noted.
    PendingSignals Take();
    // Whether a stop signal has come, without taking anything.
    bool StopCame() const;

    // What a crash, or a second stop signal, sends to restore the terminal:
    // the reset bytes written to the terminal's descriptor and the modes it is set back to.
    void PrepareEmergencyReset(int terminalDescriptor, const std::string& resetBytes,
                               const termios& modes);
    // The bytes that give the terminal its own cursor shape back, sent by the
    // emergency reset once the program has changed the shape.
    void PrepareCursorStyleReset(const std::string& bytes);
    void NoteCursorStyleChanged();
    // After the terminal was restored for good: a crash from here on sends nothing.
    void DropEmergencyReset();

    // Lets SIGTSTP stop the process now (default action), and catches it again after.
    static void StopProcessForSuspend();
    // Stops the process group as the system does one in the background that
    // would use the terminal (SIGTTOU); returns once continued. False, at
    // once, where SIGTTOU is ignored or blocked and cannot stop it.
    static bool StopForTheTerminal();

    // What a typed interrupt that ends the stop early does, after the
    // terminal is restored and before it ends the program: an
    // async-signal-safe function, or nullptr.
    static void SetEarlyEndHandler(void (*earlyEndHandler)());

  private:
    FileDescriptor wakeRead_;
    FileDescriptor wakeWrite_;
};

// Ends the process by the signal's default action (the shell sees how it
// ended); exits with 128 + signal if the signal is ignored.
[[noreturn]] void RaiseWithDefaultAction(int signal);

}  // namespace vexaline
