// What a newcomer meets in the first minutes: a directory without the data
// files (the report, then where they were looked for and the command that
// copies the samples there), no terminal type, and a terminal type this
// system has no entry for.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fault_session.h"
#include "test_files.h"

namespace vexaline::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kSamples = VEXALINE_DATA_DIR;

// The line of the output that starts with the text, without its line end.
std::string LineStartingWith(const std::string& output, const std::string& start) {
    std::size_t at = output.find(start);
    if (at == std::string::npos) {
        return {};
    }
    std::size_t end = output.find_first_of("\r\n", at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct MissingCase {
    const char* name;
    std::vector<const char*> present;  // data files in the directory: none, or LETTERS
    int screensBeforeTheReport;        // of LetterScreens
    std::string report;
    std::string hintAfterDirectory;  // the hint's words between the directory and the command
    std::string copied;              // the command's sources
};

// In a directory whose name needs quoting for the shell (a blank, a quote),
// the report comes as it always has; then one line names the directory and
// the command that copies the missing samples there, and that command works.
TEST(FirstRun, AMissingDataFileIsFollowedByTheCommandThatCopiesTheSamples) {
    const MissingCase cases[] = {
        {"an empty directory",
         {},
         2,
         "File not found in module VEXALIN  at address LETTERS",
         "vexaline: LETTERS and FROM_WHO are not in ",
         "cp " + kSamples + "/LETTERS " + kSamples + "/FROM_WHO "},
        {"only LETTERS",
         {"LETTERS"},
         5,
         "File not found in module VEXALIN  at address FROM_WHO",
         "vexaline: FROM_WHO is not in ",
         "cp " + kSamples + "/FROM_WHO "},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FaultDirectory tree;
        tree.MakeDirectory("Ann's letters");
        const std::string directory = tree.PathOf("Ann's letters");
        for (const char* name : c.present) {
            fs::rename(tree.PathOf(name), directory + "/" + name);
        }
        Launch launch = ProgramIn(tree);
        launch.workingDirectory = directory;
        PtyTerminal t(launch);

        ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
        std::vector<LetterScreen> screens = LetterScreens("smith");
        screens.resize(static_cast<std::size_t>(c.screensBeforeTheReport));
        for (const LetterScreen& screen : screens) {
            ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, screen.shows); })) << t.Dump();
            t.Type(screen.keys);
        }
        ASSERT_TRUE(t.WaitUntil([&] {
            return ScreenShows(t, {c.report, "Hit any key to return to system"});
        })) << t.Dump();
        t.Type(" ");
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 1)) << t.Dump();

        const std::string output = t.Output();
        std::size_t report = output.rfind(c.report);
        std::size_t hint = output.find(c.hintAfterDirectory);
        ASSERT_NE(hint, std::string::npos) << output;
        EXPECT_LT(report, hint) << "the report first, then the way on";
        const std::string quotedDirectory = "'" + tree.Root() + "/Ann'\"'\"'s letters'";
        const std::string command = c.copied + quotedDirectory;
        EXPECT_EQ(LineStartingWith(output, c.hintAfterDirectory),
                  c.hintAfterDirectory + directory + "; copy the samples there with: " + command);

        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(ReadWholeFile(directory + "/LETTERS"),
                  c.present.empty() ? ReadWholeFile(kSamples + "/LETTERS") : kLettersFile)
            << "a file that was there stays as it was";
        EXPECT_EQ(ReadWholeFile(directory + "/FROM_WHO"), ReadWholeFile(kSamples + "/FROM_WHO"));
    }
}

// Without a terminal type nothing is drawn, and the line says what is wrong.
TEST(FirstRun, NoTerminalTypeSaysSo) {
    Launch unset = LaunchOf("/usr/bin/env");
    unset.arguments = {"-u", "TERM", VEXALINE_BINARY};
    Launch empty = LaunchOf(VEXALINE_BINARY);
    empty.environment = {{"TERM", ""}};
    for (const Launch& launch : {unset, empty}) {
        PtyTerminal t(launch);
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 2)) << t.Output();
        EXPECT_EQ(t.Output(),
                  "vexaline: TERM is unset or empty: it must name the type of the terminal, "
                  "such as xterm-256color\r\n");
    }
}

// A terminal named as one of xterm's followers but without an entry here
// (xterm-kitty, alacritty or foot over ssh) is drawn with the program's own
// xterm description: colours, the cursor in the field, keys; the last line
// on standard error says so.
TEST(FirstRun, AnXtermCompatibleTypeWithoutAnEntryIsDrawnAsXterm) {
    for (const char* type : {"xterm-vexaline-missing", "alacritty-vexaline-missing"}) {
        SCOPED_TRACE(type);
        FaultDirectory directory;
        Launch launch = ProgramIn(directory);
        launch.environment["TERM"] = type;
        PtyTerminal t(launch);

        ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
        EXPECT_EQ(t.Text(1, 36, 8), "Tolvanex");
        EXPECT_EQ(t.Look(1, 36).foreground, 14);
        EXPECT_EQ(t.Look(1, 36).background, 4);
        EXPECT_EQ(t.Look(4, 3).foreground, 11);
        EXPECT_EQ(t.Look(4, 3).background, 5);
        t.Type(std::string("en") + std::string(Keys::Left) + std::string(Keys::End) + "d\r");
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0)) << t.Dump();
        ExpectTerminalGivenBack(t);
        EXPECT_TRUE(t.Output().ends_with(std::string("vexaline: this system has no terminfo entry "
                                                     "for TERM=") +
                                         type +
                                         "; the screen was drawn with the program's built-in "
                                         "xterm description\r\n"))
            << t.Output();
    }
}

}  // namespace
}  // namespace vexaline::e2e
