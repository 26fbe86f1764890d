// Stop signals on a live process: the first is noted for the key wait; those
// that follow are the same stop and change nothing, except Ctrl-C or the quit
// key typed at the terminal once the stop's first seconds are over, which
// ends the program at once.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "platform/terminal/signal_watch.h"

namespace vexaline {
namespace {

// How a signal reaches the process: sent (kill, raise), or from the
// terminal, whose signals the kernel itself sends (SI_KERNEL). A process may
// send itself either.
enum class From { Kill, Terminal };

void SendToSelf(int signal, From from) {
    if (from == From::Kill) {
        raise(signal);
        return;
    }
    siginfo_t info{};
    info.si_signo = signal;
    info.si_code = SI_KERNEL;
    syscall(SYS_rt_sigqueueinfo, getpid(), signal, &info);
}

struct SecondSignalCase {
    std::string name;
    int first;
    int second;
    From from;
    std::chrono::nanoseconds oneStop;  // how long later signals still belong to the first
    bool survives;                     // false: ended by the second signal
};

void PrintTo(const SecondSignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SecondStopSignal : public ::testing::TestWithParam<SecondSignalCase> {};

// 0 from the child: it is alive after both signals and the first is noted.
TEST_P(SecondStopSignal, IsTheSameStopUnlessTypedOnceTheStopIsOld) {
    const SecondSignalCase& c = GetParam();
    pid_t child = fork();
    if (child == 0) {
        SignalWatch watch(c.oneStop);
        raise(c.first);
        SendToSelf(c.second, c.from);
        _exit(watch.Take().stopSignal == c.first ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (c.survives) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.second) << "status " << status;
    }
}

constexpr std::chrono::nanoseconds kAtOnce{0};

INSTANTIATE_TEST_SUITE_P(
    Table, SecondStopSignal,
    ::testing::Values(
        SecondSignalCase{"HangupThenHangup", SIGHUP, SIGHUP, From::Kill, kOneStop, true},
        SecondSignalCase{"HangupThenTerm", SIGHUP, SIGTERM, From::Kill, kOneStop, true},
        SecondSignalCase{"InterruptThenTerm", SIGINT, SIGTERM, From::Kill, kOneStop, true},
        SecondSignalCase{"TermThenInterruptSent", SIGTERM, SIGINT, From::Kill, kOneStop, true},
        SecondSignalCase{"TermThenInterruptTypedAtOnce", SIGTERM, SIGINT, From::Terminal, kOneStop,
                         true},
        SecondSignalCase{"TermThenInterruptSentLate", SIGTERM, SIGINT, From::Kill, kAtOnce, true},
        SecondSignalCase{"TermThenTermTypedLate", SIGTERM, SIGTERM, From::Terminal, kAtOnce, true},
        SecondSignalCase{"TermThenInterruptTypedLate", SIGTERM, SIGINT, From::Terminal, kAtOnce,
                         false},
        SecondSignalCase{"HangupThenQuitTypedLate", SIGHUP, SIGQUIT, From::Terminal, kAtOnce,
                         false}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
