// The printer through a stand-in `lp` placed first on PATH: what it receives,
// and every way it can fail, without a word of its output on the terminal.
#include "platform/print_spooler.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/file_system_files.h"
#include "platform/platform_error.h"
#include "support/case_name.h"
#include "support/file_tree.h"

namespace vexaline {
namespace {

using testing::FileTree;

const std::string kPrinted = "     Complaint Letter Of July 14, 2026\r\n\r\n     Jürgen\r\n\f";
const std::string kTitle = "Complaint Letter Of July 14, 2026";

// PATH set for one test, with a directory of stand-in commands first, and the
// test's own standard output and error caught in a file while it runs.
class PrintSpooler : public ::testing::Test {
  protected:
    void SetUp() override {
        tree_.MakeDirectory("bin");
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        setenv("PATH", (tree_.PathOf("bin") + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    void InstallLp(const std::string& script) const {
        tree_.WriteFile("bin/lp", "#!/bin/sh\n" + script, 0755);
    }

    // Runs the print with fds 1 and 2 sent to a file; returns what reached them.
    std::string PrintCatchingTerminal(const std::string& bytes, std::string& failure) const {
        std::string caught = tree_.PathOf("terminal");
        int sink = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int savedOut = dup(STDOUT_FILENO);
        int savedError = dup(STDERR_FILENO);
        dup2(sink, STDOUT_FILENO);
        dup2(sink, STDERR_FILENO);
        close(sink);
        try {
            FileSystemFiles files;
            files.PrintLetter(bytes, kTitle);
        } catch (const PlatformError& error) {
            failure = error.Message() + " | " + error.CodePlace();
        }
        dup2(savedOut, STDOUT_FILENO);
        dup2(savedError, STDERR_FILENO);
        close(savedOut);
        close(savedError);
        return tree_.ReadFile("terminal");
    }

    FileTree tree_;
    std::string savedPath_;
};

TEST_F(PrintSpooler, GetsTheLetterWithItsFormFeedAndTheTitle) {
    InstallLp("printf '%s\\n' \"$@\" > \"" + tree_.PathOf("arguments") + "\"\n" + "cat > \"" +
              tree_.PathOf("received") + "\"\n" + "echo 'request id is desk-7 (1 file(s))'\n");
    std::string failure;
    EXPECT_EQ(PrintCatchingTerminal(kPrinted, failure), "");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(tree_.ReadFile("received"), kPrinted);
    EXPECT_EQ(tree_.ReadFile("arguments"), "-s\n-t\n" + kTitle + "\n");
}

TEST_F(PrintSpooler, TakesATitleAsOneArgumentWithoutAShell) {
    InstallLp("printf '%s\\n' \"$@\" > \"" + tree_.PathOf("arguments") + "\"\ncat >/dev/null\n");
    FileSystemFiles files;
    files.PrintLetter(kPrinted, "it's $(touch x); `y` *");
    EXPECT_EQ(tree_.ReadFile("arguments"), "-s\n-t\nit's $(touch x); `y` *\n");
}

// Ctrl-C or a closed terminal signals the terminal's whole foreground process
// group; the print job runs in a group of its own so that it is never cut short.
TEST_F(PrintSpooler, RunsInAProcessGroupOfItsOwn) {
    InstallLp("cut -d' ' -f5 /proc/$$/stat > \"" + tree_.PathOf("group") + "\"\ncat >/dev/null\n");
    FileSystemFiles files;
    files.PrintLetter(kPrinted, kTitle);
    std::string group = tree_.ReadFile("group");
    ASSERT_FALSE(group.empty());
    EXPECT_NE(std::stol(group), static_cast<long>(getpgrp()));
}

// The program ignores SIGPIPE and SIGXFSZ for its own writes; the spooler
// gets them back as a shell would give them, fatal.
TEST_F(PrintSpooler, StartsWithTheSignalsTheProgramIgnoresAtTheirDefault) {
    InstallLp("grep SigIgn /proc/$$/status > \"" + tree_.PathOf("ignored") +
              "\"\ncat >/dev/null\n");
    std::string outcome = testing::RunInChild(testing::RunAs::Caller, [&] {
        signal(SIGPIPE, SIG_IGN);
        signal(SIGXFSZ, SIG_IGN);
        FileSystemFiles files;
        files.PrintLetter(kPrinted, kTitle);
    });
    ASSERT_EQ(outcome, "");
    std::string line = tree_.ReadFile("ignored");
    ASSERT_TRUE(line.starts_with("SigIgn:")) << line;
    unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    for (int signal : {SIGPIPE, SIGXFSZ}) {
        EXPECT_EQ(ignored & (1ULL << (signal - 1)), 0u) << "signal " << signal << " is ignored";
    }
}

// Whether the process is gone: ended, or ended and not yet reaped.
bool Gone(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t state = line.rfind(')');
    return !stat || state == std::string::npos || line.substr(state + 2, 1) == "Z";
}

pid_t PidIn(const FileTree& tree, const std::string& file) {
    std::string text = tree.ReadFile(file);
    return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

// A spooler still at work when the time is over is given up with every
// child it started: a printer that never answers costs the user one attempt.
TEST_F(PrintSpooler, OneThatNeverEndsIsGivenUpWithItsChildren) {
    InstallLp("cat >/dev/null\necho $$ > \"" + tree_.PathOf("spooler") + "\"\n" +
              "sleep 1000 &\necho $! > \"" + tree_.PathOf("child") + "\"\nwait\n");
    std::string failure;
    try {
        SendToPrintSpooler(kPrinted, kTitle, {}, std::chrono::milliseconds(300));
    } catch (const PlatformError& error) {
        failure = error.Message() + " | " + error.CodePlace();
    }
    EXPECT_EQ(failure, "Device timeout | lp");
    for (const char* process : {"spooler", "child"}) {
        pid_t pid = PidIn(tree_, process);
        ASSERT_GT(pid, 0) << process;
        EXPECT_TRUE(Gone(pid)) << process << " " << pid << " still runs";
        kill(pid, SIGKILL);
    }
}

// What the spooler says is read until the spooler ends, not until a child it
// leaves behind lets its output go.
TEST_F(PrintSpooler, OneThatLeavesAChildHoldingItsOutputIsDoneWhenItEnds) {
    InstallLp("cat > \"" + tree_.PathOf("received") + "\"\necho 'request id is desk-8'\n" +
              "sleep 1000 &\necho $! > \"" + tree_.PathOf("child") + "\"\n");
    FileSystemFiles files;
    files.PrintLetter(kPrinted, kTitle);
    EXPECT_EQ(tree_.ReadFile("received"), kPrinted);
    pid_t child = PidIn(tree_, "child");
    ASSERT_GT(child, 0);
    EXPECT_FALSE(Gone(child)) << "a spooler's child that outlives it is its own business";
    kill(child, SIGKILL);
}

struct FailureCase {
    std::string name;
    std::string script;  // empty: no lp on PATH at all
    std::size_t letterBytes;
    std::string failure;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class PrintFailures : public PrintSpooler, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailures, AreDeviceFaultsWithTheSpoolersWords) {
    const FailureCase& failureCase = GetParam();
    if (failureCase.script.empty()) {
        setenv("PATH", tree_.PathOf("bin").c_str(), 1);  // nothing called lp in it
    } else {
        InstallLp(failureCase.script);
    }
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);

    std::string failure;
    EXPECT_EQ(PrintCatchingTerminal(std::string(failureCase.letterBytes, 'x'), failure), "");
    EXPECT_EQ(failure, failureCase.failure);

    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "SIGPIPE is as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintFailures,
    ::testing::Values(
        FailureCase{"NoPrinter",
                    "cat >/dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n",
                    100, "Device fault | lp: The printer or class does not exist."},
        FailureCase{"SilentFailure", "cat >/dev/null\nexit 3\n", 100,
                    "Device fault | lp: exit status 3"},
        FailureCase{"NotOnPath", "", 100, "Device fault | lp: not found on PATH"},
        // Quits at once with success while a letter larger than a pipe is fed.
        FailureCase{"StopsReading", "exit 0\n", 1 << 20,
                    "Device fault | lp: did not take the whole letter"},
        FailureCase{"KilledBySignal", "kill -9 $$\n", 100, "Device fault | lp: ended by signal 9"}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
