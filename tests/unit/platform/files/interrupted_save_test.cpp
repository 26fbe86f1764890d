// What a second stop signal finds of a save (a rescue, here) under way, and
// how it finishes it: the hidden file named when whole, removed when not, one
// line on standard error, and never a second copy of a file already named.
#include "platform/files/interrupted_save.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "platform/files/atomic_file.h"
#include "support/file_tree.h"
#include "workflow/rescue/rescue_file.h"

namespace vexaline {
namespace {

using testing::FileTree;
using Entries = std::map<std::string, std::string>;

const std::string kLetter = "     Complaint Letter Of July 14, 2026\r\n\r\n";
const std::string kOlder = "an older rescue\r\n";
constexpr SaveLine kLetterSoFar = {"Letter so far saved in ", "Letter so far could not be saved: "};

// Runs the handler's work with standard error caught; returns what it wrote.
std::string FinishCatchingStandardError(const FileTree& tree) {
    std::string caught = tree.PathOf("stderr");
    int sink = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int saved = dup(STDERR_FILENO);
    dup2(sink, STDERR_FILENO);
    close(sink);
    FinishSaveFromSignalHandler();
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string said = tree.ReadFile("stderr");
    unlink(caught.c_str());
    return said;
}

struct FinishCase {
    const char* name;
    Entries before;                                   // besides the hidden file
    std::function<void(const std::string&)> saveDid;  // what the save did before the signal
    bool whole;                                       // the hidden file holds the letter
    Entries after;
    std::string said;  // "<dir>" stands for the tree's path
};

TEST(FinishSaveFromSignalHandler, NamesAWholeFileOnceAndRemovesAPartOne) {
    for (const FinishCase& c : {
             FinishCase{"being written: removed", {}, nullptr, false, {}, "not"},
             FinishCase{"whole: the first free name",
                        {{"DEAD.VXN", kOlder}},
                        nullptr,
                        true,
                        {{"DEAD.VXN", kOlder}, {"DEAD1.VXN", kLetter}},
                        "DEAD1.VXN"},
             FinishCase{"the save had just linked it",
                        {},
                        [](const std::string& hidden) {
                            ASSERT_EQ(
                                link(hidden.c_str(), (DirectoryOf(hidden) + "/DEAD.VXN").c_str()),
                                0);
                        },
                        true,
                        {{"DEAD.VXN", kLetter}},
                        "DEAD.VXN"},
             FinishCase{"the save had linked it and let the hidden name go",
                        {},
                        [](const std::string& hidden) {
                            ASSERT_EQ(
                                link(hidden.c_str(), (DirectoryOf(hidden) + "/DEAD.VXN").c_str()),
                                0);
                            ASSERT_EQ(unlink(hidden.c_str()), 0);
                        },
                        true,
                        {{"DEAD.VXN", kLetter}},
                        "DEAD.VXN"},
             // A sync or a link that failed once the file was whole: the
             // save removed its hidden file and goes on to another directory.
             FinishCase{"the save gave the whole hidden file up",
                        {},
                        [](const std::string& hidden) { ASSERT_EQ(unlink(hidden.c_str()), 0); },
                        true,
                        {},
                        "not"},
         }) {
        SCOPED_TRACE(c.name);
        FileTree tree;
        for (const auto& [name, bytes] : c.before) {
            tree.WriteFile(name, bytes, 0600);
        }
        NoteSaveBegun(kLetterSoFar);
        StagedFile staged(tree.Root(), "DEAD.VXN", StagedFile::Access::OwnerOnly);
        NoteSaveStaging(staged.DirectoryDescriptor(), staged.TemporaryName(), tree.Root() + "/",
                        kRescueNames);
        if (c.whole) {
            staged.Write(kLetter);
            NoteSaveStaged();
            NoteSaveTrying(0);
        }
        if (c.saveDid) {
            c.saveDid(staged.TemporaryPath());
        }

        std::string said = FinishCatchingStandardError(tree);

        std::string expected = c.said == "not"
                                   ? "Letter so far could not be saved: ended by a second signal\n"
                                   : "Letter so far saved in " + tree.Root() + "/" + c.said + "\n";
        EXPECT_EQ(said, expected);
        EXPECT_EQ(tree.Snapshot(), c.after) << "the hidden file is gone";
        NoteSaveOutcome("");
    }
}

TEST(FinishSaveFromSignalHandler, AfterTheSaveRepeatsItsLineQuotedOrSaysNothing) {
    FileTree tree;
    NoteSaveOutcome("Letter so far saved in /tmp/a\x1b[2J/DEAD.VXN");
    EXPECT_EQ(FinishCatchingStandardError(tree),
              "Letter so far saved in /tmp/a\\033[2J/DEAD.VXN\n");
    EXPECT_EQ(FinishCatchingStandardError(tree), "") << "said once";

    NoteSaveOutcome("");
    EXPECT_EQ(FinishCatchingStandardError(tree), "");
}

}  // namespace
}  // namespace vexaline
