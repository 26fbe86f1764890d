// Whole letters end to end: each folder under letters/ is one scenario, played
// in the pseudo-terminal against the real program.
//
// A scenario folder holds:
//   given/     copied into the program's working directory (LETTERS, FROM_WHO, ...)
//   keys       what the user does, one command a line:
//                wait ROW TEXT   wait until the row shows TEXT
//                gone ROW TEXT   wait until the row no longer shows TEXT (after Esc)
//                type TEXT       type the rest of the line as it stands
//                key NAME...     press keys: Enter Esc F10 Up Down Left Right
//                                Home End Insert Delete Backspace Tab CtrlD
//                                PgUp F1 CtrlG, and Alt+C for Alt with the
//                                character C
//                paste TEXT      paste the rest of the line, as the terminal
//                                sends a paste; \n \r \t \e \\ and \xHH stand
//                                for those bytes
//                bells N         wait until the terminal has rung N bells in all
//              blank lines and lines starting with # are skipped
//   env        optional NAME=VALUE lines; {run} stands for the working directory
//   expected/  the files the run must leave: run/... in the working directory,
//              spool/job-N for the Nth letter handed to the printer
//   one-write  optional: the scenario is played a second time with everything
//              from its first key on sent in one write, as a user who types
//              ahead of the screens would, and must leave the same files
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "support/file_tree.h"
#include "terminal_given_back.h"
#include "test_files.h"

extern char** environ;

namespace vexaline::e2e {
namespace {

namespace fs = std::filesystem;

fs::path ScenariosRoot() {
    return fs::path(__FILE__).parent_path() / "letters";
}

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    if (fs::is_directory(ScenariosRoot())) {
        for (const fs::directory_entry& entry : fs::directory_iterator(ScenariosRoot())) {
            if (entry.is_directory()) {
                names.push_back(entry.path().filename().string());
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every regular file under root, by its path relative to root.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(root)) {
        return files;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = ReadWholeFile(entry.path());
        }
    }
    return files;
}

std::string KeyBytes(const std::string& name) {
    // Alt with a character: Esc and the character together, as terminals send it.
    if (name.starts_with("Alt+") && name.size() > 4) {
        return std::string(Keys::Esc) + name.substr(4);
    }
    static const std::map<std::string, std::string_view> keys = {
        {"Enter", Keys::Enter},   {"Esc", Keys::Esc},       {"F10", Keys::F10},
        {"Up", Keys::Up},         {"Down", Keys::Down},     {"Left", Keys::Left},
        {"Right", Keys::Right},   {"Home", Keys::Home},     {"End", Keys::End},
        {"Insert", Keys::Insert}, {"Delete", Keys::Delete}, {"Backspace", Keys::Backspace},
        {"Tab", Keys::Tab},       {"CtrlD", "\x04"},        {"PgUp", Keys::PgUp},
        {"F1", Keys::F1},         {"CtrlG", "\x07"}};
    auto found = keys.find(name);
    return found == keys.end() ? std::string() : std::string(found->second);
}

// The bytes a paste command's text stands for.
std::string Unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            bytes.push_back(text[at]);
            continue;
        }
        char code = text[++at];
        switch (code) {
            case 'n':
                bytes.push_back('\n');
                break;
            case 'r':
                bytes.push_back('\r');
                break;
            case 't':
                bytes.push_back('\t');
                break;
            case 'e':
                bytes.push_back('\x1b');
                break;
            case 'x':
                bytes.push_back(static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16)));
                at += 2;
                break;
            default:
                bytes.push_back(code);
                break;
        }
    }
    return bytes;
}

// A temporary tree: run/ (the working directory), spool/ (the fake printer's
// jobs) and bin/ (the fake lp, first on PATH).
class ScenarioTree {
  public:
    ScenarioTree() {
        for (const char* directory : {"run", "spool", "bin"}) {
            tree_.MakeDirectory(directory);
        }
        // Each print job lands whole in spool/job-N.
        tree_.WriteFile("bin/lp",
                        "#!/bin/sh\nspool='" + Spool().string() +
                            "'\nn=$(ls \"$spool\" | wc -l)\ncat > \"$spool/job-$((n + 1))\"\n",
                        0700);
    }

    fs::path Root() const { return tree_.Root(); }
    fs::path Run() const { return Root() / "run"; }
    fs::path Spool() const { return Root() / "spool"; }
    fs::path Bin() const { return Root() / "bin"; }

  private:
    testing::FileTree tree_;
};

// Prints a unified diff of two files; the labels name them.
void PrintDiff(const fs::path& expected, const fs::path& actual, const std::string& name) {
    std::string expectedLabel = "expected/" + name;
    std::string actualLabel = "actual/" + name;
    std::vector<std::string> arguments = {
        "diff",    "-u",        "--label",         expectedLabel,
        "--label", actualLabel, expected.string(), actual.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "diff", nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
}

// Plays a scenario and compares the files it leaves with those expected. In
// one write, what the user types from the first key on goes at once, the
// waits skipped: nothing typed ahead may be lost.
void PlayScenario(const std::string& scenarioName, bool inOneWrite) {
    const fs::path scenario = ScenariosRoot() / scenarioName;
    ScenarioTree tree;
    fs::copy(scenario / "given", tree.Run(), fs::copy_options::recursive);
    const std::map<std::string, std::string> given = FilesUnder(tree.Run());

    Launch launch;
    launch.program = VEXALINE_BINARY;
    launch.workingDirectory = tree.Run().string();
    launch.environment["PATH"] = tree.Bin().string() + ":/usr/bin:/bin";
    launch.environment["HOME"] = tree.Root().string();
    std::ifstream env(scenario / "env");
    for (std::string line; std::getline(env, line);) {
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string value = line.substr(equals + 1);
        for (std::size_t at; (at = value.find("{run}")) != std::string::npos;) {
            value.replace(at, 5, tree.Run().string());
        }
        launch.environment[line.substr(0, equals)] = value;
    }

    PtyTerminal terminal(launch);
    std::ifstream keys(scenario / "keys");
    ASSERT_TRUE(keys) << "no keys file in " << scenario;
    int lineNumber = 0;
    bool typing = false;
    std::string typedAhead;
    auto send = [&](std::string_view bytes) {
        typing = true;
        if (inOneWrite) {
            typedAhead += bytes;
        } else {
            terminal.Type(bytes);
        }
    };
    for (std::string line; std::getline(keys, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string rest;
        std::getline(words >> std::ws, rest);
        bool watching = command == "wait" || command == "gone" || command == "bells";
        if (inOneWrite && typing && watching) {
            continue;
        }
        if (command == "wait" || command == "gone") {
            std::istringstream arguments(rest);
            int row = 0;
            arguments >> row;
            std::string text;
            std::getline(arguments >> std::ws, text);
            bool shown = command == "wait";
            ASSERT_TRUE(terminal.WaitUntil([&] {
                return (terminal.Row(row).find(text) != std::string::npos) == shown;
            })) << "keys line "
                << lineNumber << ": row " << row
                << (shown ? " never showed \"" : " kept showing \"") << text << "\"\n"
                << terminal.Dump();
        } else if (command == "type") {
            send(line.substr(line.find("type") + 5));
        } else if (command == "paste") {
            ASSERT_TRUE(terminal.BracketedPaste())
                << "keys line " << lineNumber << ": bracketed paste is off";
            send("\x1b[200~" + Unescaped(line.substr(line.find("paste") + 6)) + "\x1b[201~");
        } else if (command == "key") {
            std::istringstream names(rest);
            for (std::string name; names >> name;) {
                std::string bytes = KeyBytes(name);
                ASSERT_FALSE(bytes.empty()) << "keys line " << lineNumber << ": no key " << name;
                send(bytes);
            }
        } else if (command == "bells") {
            int bells = std::stoi(rest);
            ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Bells() == bells; }))
                << "keys line " << lineNumber << ": " << terminal.Bells() << " bells, not " << bells
                << "\n"
                << terminal.Dump();
        } else {
            FAIL() << "keys line " << lineNumber << ": unknown command " << command;
        }
    }
    terminal.Type(typedAhead);
    int status = terminal.WaitForExit();
    EXPECT_TRUE(ExitedWith(status, 0)) << "status " << status << "\n" << terminal.Dump();
    ExpectTerminalGivenBack(terminal);

    // What the run left: every file that is new or changed, beside the spool.
    std::map<std::string, std::string> actual;
    for (const auto& [name, bytes] : FilesUnder(tree.Run())) {
        auto before = given.find(name);
        if (before == given.end() || before->second != bytes) {
            actual["run/" + name] = bytes;
        }
    }
    for (const auto& [name, bytes] : FilesUnder(tree.Spool())) {
        actual["spool/" + name] = bytes;
    }
    const std::map<std::string, std::string> expected = FilesUnder(scenario / "expected");

    std::set<std::string> names;
    for (const auto& entry : actual) {
        names.insert(entry.first);
    }
    for (const auto& entry : expected) {
        names.insert(entry.first);
    }
    for (const std::string& name : names) {
        auto want = expected.find(name);
        auto got = actual.find(name);
        if (want != expected.end() && got != actual.end() && want->second == got->second) {
            continue;
        }
        ADD_FAILURE() << name
                      << (want == expected.end() ? ": not expected"
                          : got == actual.end()  ? ": missing"
                                                 : ": differs");
        fs::path expectedPath =
            want == expected.end() ? fs::path("/dev/null") : scenario / "expected" / name;
        fs::path actualPath = got == actual.end() ? fs::path("/dev/null") : tree.Root() / name;
        PrintDiff(expectedPath, actualPath, name);
    }
}

class LetterScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(LetterScenario, LeavesTheExpectedLetters) {
    PlayScenario(GetParam(), false);
}

class LetterScenarioInOneWrite : public ::testing::TestWithParam<std::string> {};

TEST_P(LetterScenarioInOneWrite, LeavesTheSameLetters) {
    PlayScenario(GetParam(), true);
}

std::vector<std::string> OneWriteScenarioNames() {
    std::vector<std::string> names;
    for (const std::string& name : ScenarioNames()) {
        if (fs::exists(ScenariosRoot() / name / "one-write")) {
            names.push_back(name);
        }
    }
    return names;
}

// A missing or empty letters/ folder would leave no scenario to run, and the
// table above would pass by saying nothing.
TEST(LetterScenarios, AreFoundInTheirFolder) {
    EXPECT_FALSE(ScenarioNames().empty()) << "no scenario folder under " << ScenariosRoot();
}

TEST(LetterScenarios, SomeArePlayedInOneWriteToo) {
    EXPECT_FALSE(OneWriteScenarioNames().empty()) << "no scenario holds a one-write file";
}

std::string TestNameOf(const ::testing::TestParamInfo<std::string>& caseInfo) {
    std::string name = caseInfo.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterScenario, ::testing::ValuesIn(ScenarioNames()), TestNameOf);
INSTANTIATE_TEST_SUITE_P(Letters, LetterScenarioInOneWrite,
                         ::testing::ValuesIn(OneWriteScenarioNames()), TestNameOf);

}  // namespace
}  // namespace vexaline::e2e
