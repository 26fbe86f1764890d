// Where the letter so far goes: the letter directory, else the home
// directory, and the one line that tells the user which file holds it.
#include "workflow/save_letter_so_far.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/platform_error.h"
#include "support/file_tree.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::FakeEnvironment;
using testing::FileTree;
using testing::RunAs;

// The bytes expected for the body below, from the scripted writer and from the real file alike:
// the typed line gets five spaces in front and CR LF behind, and a second CR LF follows as an
// empty line.
const std::string kLetterBytes = "     Dear Sir,\r\n\r\n";

// A run stopped at the date: its letter so far is the typed body.
LetterState TypedBodyAtTheDate() {
    // Body lines count from 1, so lines[1] with linesReached 1 is a body of one line. The stage
    // and the furthest stage reached are both Dating; a test below moves the stage alone.
    LetterState state;
    state.stage = LetterStage::Dating;
    state.answers.reached = LetterStage::Dating;
    state.answers.body.lines[1] = U"Dear Sir,";
    state.answers.body.linesReached = 1;
    return state;
}

// A variable left out of the map is how a case says it is not set.
FakeEnvironment EnvironmentOf(const std::map<std::string, std::string>& variables) {
    FakeEnvironment environment;
    environment.variables = variables;
    return environment;
}

// Asked for at run time because a relative or empty directory is reported in full, and that
// depends on where the tests are started.
std::string CurrentDirectory() {
    return std::filesystem::current_path().string();
}

struct DirectoryCase {
    const char* name;
    std::map<std::string, std::string> variables;
    // Compared with the exact string the writer gets, so an entry needs the closing slash: "/mail"
    // would match no call.
    std::set<std::string> refusing;  // directories whose writer fails
    // In order of the calls, refused ones included; "" is the current directory.
    std::vector<std::string> tried;
    std::string line;  // "<cwd>" stands for the current directory
};

// With DF "/mail/" refused and HOME "/home/ann", the writer throws for "/mail/", is called again
// with "/home/ann/", and the line names /home/ann/DEAD.VXN. When both refuse, the line gives the
// first failure, not the one from HOME.
TEST(SaveLetterSoFar, TriesTheLetterDirectoryThenHomeAndNamesTheFile) {
    for (const DirectoryCase& c : {
             // HOME is set here but must not be tried, since the first directory takes the letter.
             DirectoryCase{"DF unset: the current directory",
                           {{"HOME", "/home/ann"}},
                           {},
                           {""},
                           "Letter so far saved in <cwd>/DEAD.VXN"},
             DirectoryCase{"DF gets its slash",
                           {{"DF", "/mail"}},
                           {},
                           {"/mail/"},
                           "Letter so far saved in /mail/DEAD.VXN"},
             DirectoryCase{"a relative DF is named in full",
                           {{"DF", "mail/"}},
                           {},
                           {"mail/"},
                           "Letter so far saved in <cwd>/mail/DEAD.VXN"},
             DirectoryCase{"DF refused: HOME",
                           {{"DF", "/mail/"}, {"HOME", "/home/ann"}},
                           {"/mail/"},
                           {"/mail/", "/home/ann/"},
                           "Letter so far saved in /home/ann/DEAD.VXN"},
             DirectoryCase{"HOME is DF: tried once",
                           {{"DF", "/home/ann"}, {"HOME", "/home/ann/"}},
                           {"/home/ann/"},
                           {"/home/ann/"},
                           "Letter so far could not be saved: Permission denied "
                           "(/home/ann/DEAD.VXN)"},
             DirectoryCase{"both refused: the letter directory's reason",
                           {{"HOME", "/home/ann"}},
                           {"", "/home/ann/"},
                           {"", "/home/ann/"},
                           "Letter so far could not be saved: Permission denied (DEAD.VXN)"},
             DirectoryCase{"no HOME to fall back on",
                           {{"DF", "/mail"}},
                           {"/mail/"},
                           {"/mail/"},
                           "Letter so far could not be saved: Permission denied "
                           "(/mail/DEAD.VXN)"},
         }) {
        std::vector<std::string> tried;
        RescueWriter writer = [&](const std::string& directory, std::string_view bytes) {
            // Noted before the throw, so that a refused directory counts as tried.
            tried.push_back(directory);
            EXPECT_EQ(bytes, kLetterBytes);
            if (c.refusing.contains(directory)) {
                throw PlatformError(ErrorMessage::PermissionDenied, directory + "DEAD.VXN");
            }
            // For the directory "" this is the bare "DEAD.VXN", yet the line for a saved letter
            // must show the full path. Making it full is therefore the work of SaveLetterSoFar,
            // not of the writer.
            return directory + "DEAD.VXN";
        };
        std::string line =
            SaveLetterSoFar(TypedBodyAtTheDate(), EnvironmentOf(c.variables), writer);

        std::string expected = c.line;
        // Only some rows hold the mark, which is 5 characters long. With /work as the current
        // directory, "<cwd>/mail/DEAD.VXN" becomes "/work/mail/DEAD.VXN".
        if (std::size_t at = expected.find("<cwd>"); at != std::string::npos) {
            expected.replace(at, 5, CurrentDirectory());
        }
        EXPECT_EQ(tried, c.tried) << c.name;
        EXPECT_EQ(line, expected) << c.name;
    }
}

TEST(SaveLetterSoFar, WithNothingToSaveWritesNothingAndSaysNothing) {
    LetterState state = TypedBodyAtTheDate();
    // Only the stage goes back; the typed body stays in the answers, and still nothing may be
    // saved.
    state.stage = LetterStage::FirstDestination;
    bool written = false;
    // This writer would succeed, so an empty line cannot be the result of a failed write.
    RescueWriter writer = [&](const std::string&, std::string_view) {
        written = true;
        return std::string("DEAD.VXN");
    };
    EXPECT_EQ(SaveLetterSoFar(state, EnvironmentOf({}), writer), "");
    EXPECT_FALSE(written);
}

// A run that ended with END: the whole letter, closing included, when no file
// holds it; nothing when one does or no letter was composed.
TEST(SaveUnfiledLetter, KeepsTheWholeLetterOnlyWhenNoFileHoldsIt) {
    struct Case {
        const char* name;
        int lines;  // of LetterOutput delivered
        bool writtenToFile;
        bool refused;
        std::string line;
    };
    for (const Case& c : {
             Case{"shown or printed only", 3, false, false, "Letter saved in /mail/DEAD.VXN"},
             Case{"in a file", 3, true, false, ""},
             Case{"no letter composed", 0, false, false, ""},
             Case{"the directories refuse", 3, false, true,
                  "Letter could not be saved: Permission denied (/mail/DEAD.VXN)"},
         }) {
        LetterState state;
        state.stage = LetterStage::Ended;
        state.letterOutput[1] = U"     Dear Sir,";
        state.letterOutput[3] = U"     Sincerely,";
        state.outputLineCount = c.lines;
        state.letterWrittenToFile = c.writtenToFile;
        std::vector<std::string> written;
        RescueWriter writer = [&](const std::string& directory, std::string_view bytes) {
            // Copied into a string of its own, because the view need not stay valid after the
            // call, and noted before the throw so that a refused write shows too.
            written.emplace_back(bytes);
            if (c.refused) {
                throw PlatformError(ErrorMessage::PermissionDenied, directory + "DEAD.VXN");
            }
            return directory + "DEAD.VXN";
        };
        EXPECT_EQ(SaveUnfiledLetter(state, EnvironmentOf({{"DF", "/mail"}}), writer), c.line)
            << c.name;
        std::vector<std::string> expected;
        // The refused case expects one entry as well: HOME is not set, so there is no second
        // directory to try.
        if (c.lines > 0 && !c.writtenToFile) {
            expected.push_back("     Dear Sir,\r\n\r\n     Sincerely,\r\n");
        }
        EXPECT_EQ(written, expected) << c.name;
    }
}

// On the real file system, as a user who may not write the letter directory
// (mode 0555) but owns a home directory.
TEST(SaveLetterSoFar, ALetterDirectoryThatMayNotBeWrittenSendsTheLetterHome) {
    FileTree tree;
    tree.MakeDirectory("letters", 0555);
    tree.MakeDirectory("home");
    // The child runs as another user than the one that made the tree, so it must own "home" to
    // write there. "letters" has no write bit for anyone.
    tree.GiveTo("home", RunAs::Unprivileged);
    FakeEnvironment environment =
        EnvironmentOf({{"DF", tree.PathOf("letters")}, {"HOME", tree.PathOf("home")}});
    std::string expectedLine = "Letter so far saved in " + tree.PathOf("home/DEAD.VXN");

    std::string outcome = testing::RunInChild(RunAs::Unprivileged, [&] {
        // No writer is passed here, so the default one does the writing. A wrong line is thrown,
        // to turn up in the outcome that must be empty below.
        std::string line = SaveLetterSoFar(TypedBodyAtTheDate(), environment);
        if (line != expectedLine) {
            throw std::runtime_error(line);
        }
    });

    EXPECT_EQ(outcome, "");
    // The whole tree is compared, so a file left behind in "letters" would fail the test too.
    EXPECT_EQ(tree.Snapshot(),
              (std::map<std::string, std::string>{
                  {"home", "<dir>"}, {"home/DEAD.VXN", kLetterBytes}, {"letters", "<dir>"}}));
}

}  // namespace
}  // namespace vexaline
