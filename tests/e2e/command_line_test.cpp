// The program's command line and its refusal to run without a terminal.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pty_terminal.h"
#include "tested_program.h"

namespace vexaline::e2e {
namespace {

// The status is the exit code, or -1 when the command did not end by a normal exit, so -1 matches
// no code expected here.
struct Outcome {
    int status;
    std::string output;  // standard output and standard error together
};

// Runs the program without a terminal, standard input from /dev/null, its
// standard error with its standard output unless redirected sends either
// elsewhere after that.
Outcome RunWithoutTerminal(const std::string& arguments, const std::string& redirected = "") {
    std::string command =
        std::string("'") + TestedProgram() + "' " + arguments + " </dev/null 2>&1 " + redirected;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t count = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, count);
    }
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Both runs get a pseudo-terminal, where drawing would be possible, so the absence of an escape
// byte shows that none was attempted.
TEST(CommandLine, HelpAndVersionPrintWithoutTouchingTheScreen) {
    Launch launch = LaunchOf(VEXALINE_BINARY);
    launch.arguments = {"--version"};
    PtyTerminal version(launch);
    EXPECT_TRUE(ExitedWith(version.WaitForExit(), 0));
    EXPECT_NE(version.Output().find("vexaline"), std::string::npos);
    EXPECT_EQ(version.Output().find('\x1b'), std::string::npos);
    launch.arguments = {"--help"};
    PtyTerminal help(launch);
    EXPECT_TRUE(ExitedWith(help.WaitForExit(), 0));
    EXPECT_NE(help.Output().find("Usage"), std::string::npos);
    EXPECT_EQ(help.Output().find('\x1b'), std::string::npos);
}

TEST(CommandLine, AnyOtherArgumentIsAUsageErrorThatNamesIt) {
    // In the last case --help is valid by itself; the error has to name the second argument.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "vexaline: unknown option '--bogus'\n"},
        {"LETTERS", "vexaline: unexpected argument 'LETTERS'\n"},
        {"--help --version", "vexaline: unexpected argument '--version'\n"},
    };
    for (const auto& [arguments, line] : cases) {
        Outcome outcome = RunWithoutTerminal(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        // Comparing the whole output also rules out extra text on either stream.
        EXPECT_EQ(outcome.output, std::string(line) + "Usage: vexaline [--help | --version]\n");
    }
}

// A build names the sample data of its own source tree, not the directory an
// install would use.
TEST(CommandLine, HelpNamesTheSampleDataOfTheProgramThatRuns) {
    Outcome outcome = RunWithoutTerminal("--help");
    EXPECT_EQ(outcome.status, 0);
    // The newline makes a longer path that merely begins with this directory fail.
    EXPECT_NE(outcome.output.find(std::string("        ") + VEXALINE_DATA_DIR + "\n"),
              std::string::npos)
        << outcome.output;
}

// A full disk or a closed output takes not a byte of --help or --version:
// a failure, said on standard error.
TEST(CommandLine, HelpAndVersionThatCannotBeWrittenFail) {
    for (const char* option : {"--help", "--version"}) {
        for (const char* output : {">/dev/full", ">&-"}) {
            SCOPED_TRACE(std::string(option) + " " + output);
            Outcome outcome = RunWithoutTerminal(option, output);
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.output.find("vexaline: cannot write to standard output: "), 0u)
                << outcome.output;
        }
    }
}

TEST(CommandLine, WithoutATerminalItSaysSoAndEnds) {
    Outcome outcome = RunWithoutTerminal("");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find("terminal"), std::string::npos) << outcome.output;
}

// Here a terminal exists and only its TERM value is unusable.
TEST(CommandLine, ATerminalItCannotDrawOnIsRefused) {
    for (const char* type : {"no-such-terminal", "dumb"}) {
        Launch launch = LaunchOf(VEXALINE_BINARY);
        launch.environment = {{"TERM", type}};
        PtyTerminal t(launch);
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 2)) << type;
        EXPECT_NE(t.Output().find(std::string("\"") + type + "\""), std::string::npos)
            << t.Output();
        EXPECT_EQ(t.Output().find("\x1b"), std::string::npos) << type;
    }
}

}  // namespace
}  // namespace vexaline::e2e
