// The rescue file on the real file system: the first free name, never a file
// replaced, whole or not at all, and one name for each program that saves at
// the same moment.
#include "platform/rescue_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/platform_error.h"
#include "support/file_tree.h"

namespace vexaline {
namespace {

using testing::FileTree;
using testing::RunAs;
using Entries = std::map<std::string, std::string>;

const std::string kLetter = "     Complaint Letter Of July 14, 2026\r\n\r\n     Dear Sir,\r\n";

struct NameCase {
    const char* name;
    Entries before;
    std::string taken;  // the name the new rescue gets
};

TEST(RescueFile, TakesTheFirstFreeNameAndLeavesEveryOtherFileAsItWas) {
    for (const NameCase& c : {
             NameCase{"an empty directory", {}, "DEAD.VXN"},
             NameCase{"after one rescue", {{"DEAD.VXN", "old"}}, "DEAD1.VXN"},
             NameCase{"after two", {{"DEAD.VXN", "old"}, {"DEAD1.VXN", "older"}}, "DEAD2.VXN"},
             NameCase{"a gap is filled", {{"DEAD.VXN", "a"}, {"DEAD2.VXN", "c"}}, "DEAD1.VXN"},
             NameCase{"only a later one", {{"DEAD1.VXN", "b"}}, "DEAD.VXN"},
             NameCase{"a directory takes a name", {{"DEAD.VXN", "<dir>"}}, "DEAD1.VXN"},
             NameCase{"a link to nothing takes a name, and nothing is made where it points",
                      {{"DEAD.VXN", "-> elsewhere"}},
                      "DEAD1.VXN"},
         }) {
        FileTree tree;
        for (const auto& [name, content] : c.before) {
            if (content == "<dir>") {
                tree.MakeDirectory(name);
            } else if (content.starts_with("-> ")) {
                tree.MakeSymbolicLink(name, content.substr(3));
            } else {
                tree.WriteFile(name, content, 0644);
            }
        }

        std::string path = WriteRescueFile(tree.Root(), kLetter);

        EXPECT_EQ(path, tree.PathOf(c.taken)) << c.name;
        Entries expected = c.before;
        expected[c.taken] = kLetter;
        EXPECT_EQ(tree.Snapshot(), expected) << c.name << ": no temporary file, nothing replaced";
        // It holds what the user typed, maybe in a shared directory.
        EXPECT_EQ(tree.ModeOf(c.taken), 0600u) << c.name;
    }
}

// Another user's link planted under the rescue name in a shared directory
// leads the letter nowhere: the name is taken, so the next one is used.
TEST(RescueFile, AnotherUsersLinkUnderTheNameIsPassedBy) {
    SKIP_WITHOUT_SECOND_USER();
    FileTree tree;
    tree.MakeDirectory("shared", 01777);
    tree.WriteFile("victim", "the user's own file", 0644);
    std::string planted = testing::RunInChild(RunAs::SecondUser, [&] {
        if (symlink("../victim", tree.PathOf("shared/DEAD.VXN").c_str()) != 0) {
            throw std::runtime_error("symlink");
        }
    });
    ASSERT_EQ(planted, "");

    EXPECT_EQ(WriteRescueFile(tree.PathOf("shared"), kLetter), tree.PathOf("shared/DEAD1.VXN"));
    EXPECT_EQ(tree.Snapshot(), (Entries{{"shared", "<dir>"},
                                        {"shared/DEAD.VXN", "-> ../victim"},
                                        {"shared/DEAD1.VXN", kLetter},
                                        {"victim", "the user's own file"}}));
}

// The same link planted on the way to the rescue's directory: the directory
// is refused, so that the letter goes where the user's own links lead only.
TEST(RescueFile, AnotherUsersDirectoryLinkOnTheWayIsRefused) {
    SKIP_WITHOUT_SECOND_USER();
    FileTree tree;
    tree.MakeDirectory("shared", 01777);
    std::string planted = testing::RunInChild(RunAs::SecondUser, [&] {
        if (mkdir(tree.PathOf("shared/theirs").c_str(), 0777) != 0 ||
            symlink("theirs", tree.PathOf("shared/letters").c_str()) != 0) {
            throw std::runtime_error("planting");
        }
    });
    ASSERT_EQ(planted, "");
    Entries before = tree.Snapshot();
    std::string outcome = testing::RunInChild(
        RunAs::Caller, [&] { WriteRescueFile(tree.PathOf("shared/letters"), kLetter); });
    EXPECT_EQ(outcome, ErrorMessage::PermissionDenied);
    EXPECT_EQ(tree.Snapshot(), before);
}

TEST(RescueFile, ABareDirectoryMeansTheCurrentOne) {
    FileTree tree;
    tree.WriteFile("DEAD.VXN", "old", 0644);
    std::string path;
    std::string outcome = testing::RunInChild(RunAs::Caller, [&] {
        if (chdir(tree.Root().c_str()) != 0) {
            throw std::runtime_error("chdir");
        }
        if (WriteRescueFile("", kLetter) != "DEAD1.VXN") {
            throw std::runtime_error("not named DEAD1.VXN");
        }
    });
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(tree.Snapshot(), (Entries{{"DEAD.VXN", "old"}, {"DEAD1.VXN", kLetter}}));
}

// Programs stopped at the same moment (one terminal closing several windows)
// each get a name of their own, and every file holds one whole letter.
TEST(RescueFile, ProgramsSavingAtTheSameMomentNeverShareAName) {
    constexpr int kPrograms = 8;
    FileTree tree;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    std::set<std::string> letters;
    for (int program = 0; program < kPrograms; ++program) {
        std::string letter = kLetter + "     from program " + std::to_string(program) + "\r\n";
        letters.insert(letter);
        pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            char go = 0;
            // All wait here until the parent lets them go together.
            bool released = read(start[0], &go, 1) == 0;
            try {
                WriteRescueFile(tree.Root(), letter);
            } catch (...) {
                _exit(2);
            }
            _exit(released ? 0 : 3);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    Entries entries = tree.Snapshot();
    std::set<std::string> found;
    for (int number = 0; number < kPrograms; ++number) {
        std::string name = RescueFileName(number);
        ASSERT_EQ(entries.count(name), 1u) << name;
        found.insert(entries[name]);
    }
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(kPrograms)) << "nothing else is left";
    EXPECT_EQ(found, letters) << "each program's letter, whole, in a file of its own";
}

struct RefusalCase {
    const char* name;
    std::string directory;  // below the tree's root
    std::string message;
};

TEST(RescueFile, ADirectoryThatCannotTakeTheFileIsReportedAndLeftAsItWas) {
    for (const RefusalCase& c : {
             RefusalCase{"not writable", "letters", ErrorMessage::PermissionDenied},
             RefusalCase{"missing", "letters/no/such", ErrorMessage::PathNotFound},
         }) {
        FileTree tree;
        tree.MakeDirectory("letters");
        tree.WriteFile("letters/DEAD.VXN", "old", 0644);
        tree.SetMode("letters", 0555);
        Entries before = tree.Snapshot();
        std::string outcome = testing::RunInChild(
            RunAs::Unprivileged, [&] { WriteRescueFile(tree.PathOf(c.directory), kLetter); });
        EXPECT_EQ(outcome, c.message) << c.name;
        EXPECT_EQ(tree.Snapshot(), before) << c.name;
    }
}

}  // namespace
}  // namespace vexaline
