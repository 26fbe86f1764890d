// Stop signals on a live process: the first is only noted for the key wait;
// a second one while it is handled ends the program at once, except a repeated
// hangup, which a closing terminal window sends twice (shell and kernel).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/terminal/signal_watch.h"

namespace vexaline {
namespace {

struct SecondSignalCase {
    int first;
    int second;
    bool survives;  // false: ended by the second signal
};

// 0 from the child: it is alive after both signals and the first is noted.
int ChildStatusAfter(int first, int second) {
    pid_t child = fork();
    if (child == 0) {
        SignalWatch watch;
        raise(first);
        raise(second);
        _exit(watch.Take().stopSignal == first ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(StopSignal, ASecondStopSignalEndsTheRunExceptARepeatedHangup) {
    for (const SecondSignalCase& c : {
             SecondSignalCase{SIGHUP, SIGHUP, true},
             SecondSignalCase{SIGTERM, SIGHUP, true},
             SecondSignalCase{SIGINT, SIGINT, false},
             SecondSignalCase{SIGHUP, SIGTERM, false},
             SecondSignalCase{SIGTERM, SIGINT, false},
         }) {
        int status = ChildStatusAfter(c.first, c.second);
        if (c.survives) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << c.first << " then " << c.second << ": status " << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.second)
                << c.first << " then " << c.second << ": status " << status;
        }
    }
}

}  // namespace
}  // namespace vexaline
