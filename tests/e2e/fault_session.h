// What the fault tests share: a temporary directory of mode 0755 that holds
// small data files and serves as DF and HOME, the program started there (as
// another user where a case asks, see launch_as_user.h), the keys of a whole
// letter typed screen by screen, and the checks of how a run left the
// terminal and the directory.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_as_user.h"
#include "pty_terminal.h"
#include "support/file_tree.h"
#include "terminal_given_back.h"
#include "tested_program.h"

namespace vexaline::e2e {

inline constexpr const char* kLettersFile =
    "0, 3\r\n"
    "Plain Statement\r\n"
    "Computer to Computer\r\n"
    "To The Big Shots\r\n"
    "1, 1\r\n"
    "\"This is letter 1.\"\r\n"
    "2, 1\r\n"
    "\"To the computer in charge:\"\r\n"
    "3, 1\r\n"
    "\"To the president of the company:\"\r\n";

inline constexpr const char* kSendersFile =
    "0, 1\r\n"
    "Ann Smith\r\n"
    "1, 5\r\n"
    "\"Ann Smith\"\r\n"
    "\"1 Main St\"\r\n"
    "\"Springfield\"\r\n"
    "\"IL\"\r\n"
    "\"62701\"\r\n";

// The temporary tree (mode 0755) with the two data files.
class FaultDirectory : public testing::FileTree {
  public:
    FaultDirectory() {
        WriteFile("LETTERS", kLettersFile);
        WriteFile("FROM_WHO", kSendersFile);
    }

    // Every name in the tree, in subdirectories as "dir/name".
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : Snapshot()) {
            names.insert(entry.first);
        }
        return names;
    }
};

// The program in the directory, which is also its DF and its HOME.
inline Launch ProgramIn(const FaultDirectory& directory) {
    Launch launch = LaunchOf(TestedProgram());
    launch.workingDirectory = directory.Root();
    launch.environment = {{"HOME", directory.Root()}, {"DF", directory.Root()}};
    return launch;
}

// The same launch under a resource limit, as prlimit(1) takes it
// ("--fsize=256"); prlimit execs the program, so its signals and exit status
// are the program's own.
inline Launch UnderLimit(Launch launch, const std::string& limit) {
    launch.arguments.insert(launch.arguments.begin(), {limit, "--", launch.program});
    launch.program = "/usr/bin/prlimit";
    return launch;
}

inline bool ScreenShows(const PtyTerminal& t, const std::vector<std::string>& texts) {
    std::string shown = t.Dump();
    for (const std::string& text : texts) {
        if (shown.find(text) == std::string::npos) {
            return false;
        }
    }
    return true;
}

// The first destination prompt, drawn whole with the cursor in its field.
inline bool WaitForFirstPrompt(PtyTerminal& t) {
    return t.WaitUntil([&] {
        return t.Text(20, 28, 24) == "Create A New Letter File" && t.CursorRow() == 22 &&
               t.CursorColumn() == 36;
    });
}

// The screens of one letter, each with texts that only it shows and the keys
// it gets. Keys are typed only once their screen is on view, since a key typed
// ahead would end a pause instead.
struct LetterScreen {
    std::vector<std::string> shows;
    std::string keys;
};

inline std::vector<LetterScreen> LetterScreens(const std::string& destination) {
    const std::string f10(Keys::F10);
    const std::string endThePause(kEndThePause);
    return {
        {{"Create A New Letter File", "Enter: [CON]"}, destination + "\r"},
        {{"Plain Statement."}, " "},
        {{"..... To The Big Shots", "Your Selection:"}, "3"},
        {{"To the president of the company:", "Press any key to continue..."}, " "},
        {{"Date of Letter"}, "\r" + endThePause},
        {{"..... Ann Smith", "Your Selection:"}, "1"},
        {{"1 Main St", "Press any key to continue..."}, " "},
        {{"Your Name and Address", "Springfield"}, f10},
        {{"Offending Companys Name & Address"},
         "Acme Corp\r9 Elm Rd\rShelbyville\rIL\r62565\r" + f10},
        {{"Attn............:", "press F10 when done"}, "\r" + endThePause},
        {{"My complaint is about ..."}, "the bill." + f10},
        {{"I don't like ..."}, "waiting." + f10},
        {{"The facts are ..."}, "these." + f10},
        {{"This is what I want done.  ..."}, "A refund." + f10},
    };
}

// Waits for a screen of a letter; one that does not come fails the test.
inline void WaitForScreen(PtyTerminal& t, const LetterScreen& screen) {
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, screen.shows); }))
        << "waiting for " << screen.shows.front() << "\n"
        << t.Dump();
}

// Types each screen's keys once it shows, from the first prompt on.
inline void TypeScreens(PtyTerminal& t, const std::vector<LetterScreen>& screens) {
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    for (const LetterScreen& screen : screens) {
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(t, screen));
        t.Type(screen.keys);
    }
}

// Types a whole letter from the first prompt on; the run then delivers it to
// destination. A screen that does not come fails the test.
inline void ComposeLetter(PtyTerminal& t, const std::string& destination) {
    TypeScreens(t, LetterScreens(destination));
}

// Types the keys of the first count screens of a letter, each once it shows;
// the run then waits on the screen after them.
inline void TypeFirstScreens(PtyTerminal& t, std::size_t count,
                             const std::string& destination = "smith") {
    std::vector<LetterScreen> screens = LetterScreens(destination);
    screens.resize(count);
    TypeScreens(t, screens);
}

// Types a letter from the first prompt up to the first guided paragraph, and
// a few words of it; the run then stands at a paragraph.
inline void WriteUpToAParagraph(PtyTerminal& t, const std::string& destination = "smith") {
    std::vector<LetterScreen> screens = LetterScreens(destination);
    auto paragraph = std::find_if(screens.begin(), screens.end(), [](const LetterScreen& screen) {
        return screen.shows.front() == "My complaint is about ...";
    });
    ASSERT_NE(paragraph, screens.end());
    ASSERT_NO_FATAL_FAILURE(TypeScreens(t, {screens.begin(), paragraph}));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(t, *paragraph));
    t.Type("the bill");
    ASSERT_TRUE(t.WaitForRowContaining(6, "about the bill")) << t.Dump();
}

// Waits for a file that another process makes.
inline bool WaitForFile(const std::string& path, double timeoutSeconds = kDefaultWait) {
    return WaitForState([&] { return std::filesystem::exists(path); }, timeoutSeconds);
}

// A letter file on disk is whole: CR LF after every line, nothing after the last.
inline bool IsWholeLetter(const std::string& bytes) {
    if (bytes.size() < 2 || !bytes.ends_with("\r\n")) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

// After a run cut short: the files that were there, at most a whole letter
// saved as DEAD*.VXN, and nothing else (no temporary file, no part of a letter).
inline void ExpectOnlyFilesAndWholeRescue(const FaultDirectory& directory,
                                          const std::set<std::string>& before) {
    for (const std::string& name : directory.Names()) {
        if (before.count(name) != 0) {
            continue;
        }
        bool rescue = name.starts_with("DEAD") && name.ends_with(".VXN");
        EXPECT_TRUE(rescue) << "left behind: " << name;
        if (rescue) {
            EXPECT_TRUE(IsWholeLetter(directory.ReadFile(name))) << name << " is not whole";
        }
    }
}

}  // namespace vexaline::e2e
