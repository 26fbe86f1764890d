// The program as a job of an interactive shell with job control (bash):
// stopped by Ctrl-Z, by SIGSTOP or by SIGTTIN, then continued with fg, or
// with bg first. Brought back to the foreground it sets its terminal modes
// again (the shell has set its own meanwhile) and shows its screen whole;
// continued in the background it leaves the terminal to the shell and stops
// again, as the system stops a program that would set the modes there, until
// fg brings it back.
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "fault_session.h"
#include "syscall_hold.h"

namespace vexaline::e2e {
namespace {

constexpr const char* kShell = "/bin/bash";
constexpr const char* kShellPrompt = "shell>";

enum class StoppedBy { CtrlZ, SigStop, SigTtin };

struct JobCase {
    std::string name;
    StoppedBy stoppedBy;
    bool backgroundFirst;  // bg, and only then fg
};

void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.name;
}

// The shell's child: the program it runs as a job (0 while there is none).
pid_t JobOf(pid_t shell) {
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    pid_t job = 0;
    children >> job;
    return job;
}

// The process state as /proc tells it: "S" sleeping, "T" stopped, ...
std::string StateOf(pid_t program) {
    std::ifstream stat("/proc/" + std::to_string(program) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t state = line.rfind(')');
    return state == std::string::npos ? "" : line.substr(state + 2, 1);
}

// Whether the program sleeps in its wait for keys: it is running (not
// stopped) and has acted on everything that came.
bool WaitsForKeys(pid_t program) {
    if (StateOf(program) != "S") {
        return false;
    }
    std::ifstream syscall("/proc/" + std::to_string(program) + "/syscall");
    long number = -1;
    syscall >> number;
#ifdef SYS_poll
    if (number == SYS_poll) {
        return true;
    }
#endif
    return number == SYS_ppoll;
}

// Ends the program, whatever became of it, when the test ends.
struct EndsWithTheTest {
    pid_t program;
    ~EndsWithTheTest() { kill(program, SIGKILL); }
};

class JobControl : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobControl, ContinuedTheProgramTakesItsModesBackOnlyInTheForeground) {
    const JobCase& c = GetParam();
    // The wait for keys is read from /proc/PID/syscall, which the system
    // shows only to those it would let trace the program.
    if (std::string why = SyscallHold::WhyNoHold(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    FaultDirectory directory;
    Launch launch = LaunchOf(kShell);
    // -b: a background job's stop is reported at once, not at the next prompt.
    launch.arguments = {"--norc", "--noprofile", "-i", "-b"};
    launch.workingDirectory = directory.Root();
    launch.environment = {{"HOME", directory.Root()},
                          {"DF", directory.Root()},
                          {"PS1", kShellPrompt},
                          {"INPUTRC", "/dev/null"}};
    PtyTerminal t(launch);
    ASSERT_TRUE(t.WaitForText(1, 1, kShellPrompt)) << t.Dump();
    t.Type(std::string(TestedProgram()) + "\r");
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    pid_t program = JobOf(t.Pid());
    ASSERT_GT(program, 0);
    EndsWithTheTest ending{program};
    t.Type("smith\r");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Plain Statement."}); })) << t.Dump();
    t.Type(" ");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Your Selection:"}); })) << t.Dump();

    switch (c.stoppedBy) {
        case StoppedBy::CtrlZ:
            t.Type("\x1a");
            break;
        case StoppedBy::SigStop:
            kill(program, SIGSTOP);
            break;
        case StoppedBy::SigTtin:
            kill(program, SIGTTIN);
            break;
    }
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Stopped", kShellPrompt}); })) << t.Dump();
    if (c.backgroundFirst) {
        std::size_t before = t.Output().size();
        t.Type("bg\r");
        ASSERT_TRUE(WaitForState([&] { return StateOf(program) == "T"; }))
            << "running in the background";
        EXPECT_TRUE(t.WaitUntil([&] { return CountOf(t.Dump(), "Stopped") == 2; })) << t.Dump();
        t.TakeOutput();
        std::string since = t.Output().substr(before);
        EXPECT_EQ(since.find("\x1b[?1049h"), std::string::npos) << "the terminal is the shell's";
        EXPECT_EQ(since.find("Your Selection:"), std::string::npos) << "nothing drawn";
    }
    t.Type("fg\r");

    ASSERT_TRUE(t.WaitUntil([&] {
        return t.AlternateScreen() && ScreenShows(t, {"..... To The Big Shots", "Your Selection:"});
    })) << t.Dump();
    ASSERT_TRUE(WaitForState([&] { return WaitsForKeys(program); }));
    EXPECT_FALSE(t.ModesAsAtStart()) << "the shell's modes, in which keys echo and wait for Enter";
    // A menu acts on one key, without Enter.
    t.Type("3");
    EXPECT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Your selection is as follows:"}); }))
        << t.Dump();
}

INSTANTIATE_TEST_SUITE_P(Table, JobControl,
                         ::testing::Values(JobCase{"CtrlZThenFg", StoppedBy::CtrlZ, false},
                                           JobCase{"CtrlZThenBgThenFg", StoppedBy::CtrlZ, true},
                                           JobCase{"SigstopThenFg", StoppedBy::SigStop, false},
                                           JobCase{"SigstopThenBgThenFg", StoppedBy::SigStop, true},
                                           JobCase{"SigttinThenFg", StoppedBy::SigTtin, false},
                                           JobCase{"SigttinThenBgThenFg", StoppedBy::SigTtin,
                                                   true}),
                         testing::ByCaseName());

}  // namespace
}  // namespace vexaline::e2e
