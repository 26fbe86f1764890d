// Thrown by a key wait when the program is asked to stop (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT). It unwinds the run to main, which restores the terminal
// and raises the signal again. Deliberately not a std::exception, so that no
// handler for ordinary errors swallows it.
#pragma once

namespace vexaline {

struct StopRequest {
    int signal;
};

}  // namespace vexaline
