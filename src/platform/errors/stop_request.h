// Thrown by a key wait when the program is asked to stop (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT). It unwinds the run to main, which restores the terminal
// and raises the signal again. Deliberately not a std::exception, so that no
// handler for ordinary errors swallows it.
#pragma once

#include <functional>

namespace vexaline {

struct StopRequest {
    int signal;
};

// How a wait other than the key wait (the print spooler's) hears of a stop
// signal: a descriptor that becomes readable when a signal comes, and a check
// that returns the stop signal that came, or 0. The default hears nothing.
struct StopSignalSource {
    int wakeDescriptor = -1;
    std::function<int()> pendingStop;
};

}  // namespace vexaline
