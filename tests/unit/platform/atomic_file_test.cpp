// Letter files on the real file system: whole or untouched, modes and links
// kept, every refusal leaving the tree exactly as it was.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

#include "platform/file_system_files.h"
#include "platform/platform_error.h"
#include "support/case_name.h"
#include "support/file_tree.h"

namespace vexaline {
namespace {

using testing::FileTree;
using testing::RunAs;

// The CRLF line ends and the letters outside ASCII make a changed line end or a second encoding
// show up in the byte comparisons. It must stay longer than the 16 bytes that the FullDisk case
// allows, or that write would succeed.
const std::string kLetter =
    "     Complaint Letter Of July 14, 2026\r\n\r\n     From:\r\n     Jürgen Müller\r\n";
// It must differ from kLetter, since the tests tell an untouched file from a replaced one by its
// contents alone.
const std::string kOldLetter = "the letter written before\r\n";

TEST(WriteLetterFile, WritesExactlyTheBytesAsANewFileWithTheUmasksMode) {
    FileTree tree;
    FileSystemFiles files;
    files.WriteLetterFile(tree.PathOf("SMITH.VXN"), kLetter);

    EXPECT_EQ(tree.ReadFile("SMITH.VXN"), kLetter);
    EXPECT_EQ(tree.ModeOf("SMITH.VXN"), testing::NewFileMode());
    // The snapshot covers the whole tree, so a count of one leaves room for the letter and nothing
    // else.
    EXPECT_EQ(tree.Snapshot().size(), 1u) << "no temporary file is left";
}

TEST(WriteLetterFile, WritesABareNameIntoTheCurrentDirectory) {
    FileTree tree;
    // The working directory belongs to the whole process, so it is changed in a forked child and
    // the tests that follow keep theirs. The outcome is empty when the body ran to its end, and
    // otherwise tells what was thrown.
    std::string outcome = testing::RunInChild(RunAs::Caller, [&] {
        if (chdir(tree.Root().c_str()) != 0) {
            throw std::runtime_error("chdir");
        }
        WriteFileReplacing("SMITH.VXN", kLetter);
    });
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(tree.Snapshot(), (std::map<std::string, std::string>{{"SMITH.VXN", kLetter}}));
}

// The mode a file is planted with, and the mode it must have once the letter has replaced it.
struct ModeCase {
    mode_t before;
    mode_t after;
};

// The permission bits stay; a setuid, setgid or sticky bit never does.
TEST(WriteLetterFile, ReplacesAFileAndKeepsItsPermissionBits) {
    FileTree tree;
    // The expected mode is the old one masked with 0777: 04755 gives 0755 and 01644 gives 0644.
    // The umask must not come into it: under umask 022 a fresh file asked for as 0770 would get
    // 0750, yet the case 02770 expects 0770. One tree serves all cases, each pass first putting
    // the old letter back over the last result.
    for (ModeCase c : {ModeCase{0600, 0600}, ModeCase{0640, 0640}, ModeCase{0604, 0604},
                       ModeCase{04755, 0755}, ModeCase{02770, 0770}, ModeCase{01644, 0644}}) {
        tree.WriteFile("SMITH.VXN", kOldLetter, c.before);
        WriteFileReplacing(tree.PathOf("SMITH.VXN"), kLetter);

        EXPECT_EQ(tree.ReadFile("SMITH.VXN"), kLetter);
        EXPECT_EQ(tree.ModeOf("SMITH.VXN"), c.after) << std::oct << c.before;
        EXPECT_EQ(tree.Snapshot().size(), 1u);
    }
}

// A file another user planted where the letter goes (root's DF in a shared
// directory) is replaced by one of the user's own, which the other user can
// neither own nor write: mode 04777 once left them root's letter to edit.
TEST(WriteLetterFile, ReplacesAnotherUsersFileWithOneOfTheUsersOwn) {
    // Giving a file away takes root, so this stands before anything is arranged; the macro returns
    // from the test body.
    SKIP_WITHOUT_SECOND_USER();
    FileTree tree;
    tree.MakeDirectory("shared", 01777);
    // The old bits survive only as far as a new file of the user's would have them, and 0666 drops
    // setuid and the execute bits. Where NewFileMode() is 0644 the two cases expect 0644 and 0640;
    // where it is 0600 both expect 0600.
    for (ModeCase c : {ModeCase{04777, 0666 & testing::NewFileMode()},
                       ModeCase{0640, 0640 & testing::NewFileMode()}}) {
        tree.WriteFile("shared/SMITH.VXN", kOldLetter, c.before);
        tree.GiveTo("shared/SMITH.VXN", RunAs::SecondUser);
        WriteFileReplacing(tree.PathOf("shared/SMITH.VXN"), kLetter);

        EXPECT_EQ(tree.ReadFile("shared/SMITH.VXN"), kLetter);
        // The test itself runs as root here, so the owner must have changed from the second user
        // to root; a file rewritten in place would still be the second user's.
        EXPECT_EQ(tree.OwnerOf("shared/SMITH.VXN"), geteuid());
        EXPECT_EQ(tree.ModeOf("shared/SMITH.VXN"), c.after) << std::oct << c.before;
    }
}

// One way for SMITH.VXN to be a link. The name becomes part of the test's name, and the other
// fields say what to arrange and where the letter must turn up.
struct LinkCase {
    std::string name;
    std::string pointsTo;    // as stored in the link, {root} for the tree's path
    std::string targetFile;  // the file that receives the letter
    bool targetExists;
    std::string secondLink;  // a link in letters/ to REAL.VXN that the first points to
};

// GoogleTest finds this overload through the parameter's namespace and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const LinkCase& link, std::ostream* out) {
    *out << link.name;
}

class SymbolicLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SymbolicLinks, StayLinksAndTheirTargetGetsTheLetter) {
    const LinkCase& link = GetParam();
    FileTree tree;
    tree.MakeDirectory("letters");
    if (link.targetExists) {
        tree.WriteFile(link.targetFile, kOldLetter, 0640);
    }
    // The tree's path is known only at run time, so the table holds a placeholder. The 6 is the
    // length of "{root}": "{root}/letters/REAL.VXN" becomes the root followed by
    // "/letters/REAL.VXN".
    std::string pointsTo = link.pointsTo;
    if (pointsTo.starts_with("{root}")) {
        pointsTo.replace(0, 6, tree.Root());
    }
    tree.MakeSymbolicLink("SMITH.VXN", pointsTo);
    if (!link.secondLink.empty()) {
        // A relative link is read from the directory it lies in, so this one leads to
        // letters/REAL.VXN. If it were resolved from the tree's root instead, a stray REAL.VXN
        // would appear there and the snapshot would differ.
        tree.MakeSymbolicLink(link.secondLink, "REAL.VXN");
    }

    WriteFileReplacing(tree.PathOf("SMITH.VXN"), kLetter);

    // A snapshot shows a link as "-> " and its stored text, a directory as "<dir>" and a file by
    // its contents. Had the letter replaced the link itself, SMITH.VXN would show the letter's
    // text here.
    std::map<std::string, std::string> expected = {
        {"SMITH.VXN", "-> " + pointsTo}, {"letters", "<dir>"}, {link.targetFile, kLetter}};
    if (!link.secondLink.empty()) {
        expected[link.secondLink] = "-> REAL.VXN";
    }
    EXPECT_EQ(tree.Snapshot(), expected);
    // A target that did not exist before has no old mode to keep, so only the others are checked.
    if (link.targetExists) {
        EXPECT_EQ(tree.ModeOf(link.targetFile), 0640u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SymbolicLinks,
    ::testing::Values(LinkCase{"Relative", "letters/REAL.VXN", "letters/REAL.VXN", true, ""},
                      LinkCase{"Absolute", "{root}/letters/REAL.VXN", "letters/REAL.VXN", true, ""},
                      LinkCase{"PointingNowhereYet", "letters/NEW.VXN", "letters/NEW.VXN", false,
                               ""},
                      LinkCase{"ToALinkInAnotherDirectory", "letters/HOP.VXN", "letters/REAL.VXN",
                               true, "letters/HOP.VXN"}),
    testing::ByCaseName());

// One reason to refuse a letter: how the tree is arranged, who writes where, and the exact message
// that must come back.
struct RefusalCase {
    std::string name;
    // Runs as the caller, before the snapshot is taken and before any change of user.
    std::function<void(const FileTree&)> arrange;
    std::string destination;  // relative to the tree
    RunAs user;
    rlim_t fileSizeLimit;  // 0: no limit
    std::string message;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, ShowTheMessageAndLeaveEveryFileAsItWas) {
    const RefusalCase& refusal = GetParam();
    // Only these cases need root. RunAs::Unprivileged falls back to the caller, so those cases run
    // for everybody.
    if (refusal.user == RunAs::SecondUser) {
        SKIP_WITHOUT_SECOND_USER();
    }
    FileTree tree;
    refusal.arrange(tree);
    // Taken after arranging, so that whatever differs later was done by the refused write.
    std::map<std::string, std::string> before = tree.Snapshot();

    // Neither a change of user nor a lowered hard limit can be counted on to be undone, so both
    // happen in a child that ends with the case.
    std::string outcome = testing::RunInChild(refusal.user, [&] {
        // By default SIGXFSZ would kill the child before the write could return its error, so the
        // signal is ignored before the limit is set. With a limit of 16 the letter cannot be
        // written whole.
        if (refusal.fileSizeLimit != 0) {
            // A full disk without filling one: writes past the limit fail with EFBIG.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{refusal.fileSizeLimit, refusal.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        FileSystemFiles files;
        files.WriteLetterFile(tree.PathOf(refusal.destination), kLetter);
    });

    EXPECT_EQ(outcome, refusal.message);
    EXPECT_EQ(tree.Snapshot(), before) << "the old file is intact and no temporary file is left";
}

void OldLetterIn(const FileTree& tree, const std::string& relative, mode_t mode) {
    tree.WriteFile(relative, kOldLetter, mode);
}

// A directory of the user's own, whom permission bits bind.
void UsersDirectory(const FileTree& tree, RunAs user) {
    // The user owns the directory and so may create and rename files in it. A refusal in such a
    // case must therefore come from the file, not from the directory.
    tree.MakeDirectory("mail");
    tree.GiveTo("mail", user);
}

// NameTooLong asks for 304 characters, past the 255 bytes that common file systems allow for one
// name. In FullDisk the old letter is already longer than the limit, which does no harm because
// the caller writes it before the child sets the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"MissingDirectory", [](const FileTree&) {}, "MAIL/SMITH.VXN", RunAs::Caller, 0,
                    "Path not found"},
        RefusalCase{"FileWhereADirectoryShouldBe",
                    [](const FileTree& tree) { OldLetterIn(tree, "MAIL", 0644); }, "MAIL/SMITH.VXN",
                    RunAs::Caller, 0, "Path/File access error"},
        RefusalCase{"DirectoryOfTheSameName",
                    [](const FileTree& tree) { tree.MakeDirectory("SMITH.VXN"); }, "SMITH.VXN",
                    RunAs::Caller, 0, "Path/File access error"},
        RefusalCase{"NameTooLong", [](const FileTree&) {}, std::string(300, 'A') + ".VXN",
                    RunAs::Caller, 0, "Bad file name"},
        RefusalCase{"FullDisk", [](const FileTree& tree) { OldLetterIn(tree, "SMITH.VXN", 0644); },
                    "SMITH.VXN", RunAs::Caller, 16, "Disk full"},
        // Root may write any file, but one whose owner took the write bit
        // away is not replaced.
        RefusalCase{"ReadOnlyFileOfTheCaller",
                    [](const FileTree& tree) { OldLetterIn(tree, "SMITH.VXN", 0444); }, "SMITH.VXN",
                    RunAs::Caller, 0, "Permission denied"},
        RefusalCase{"ReadOnlyFileOfTheUser",
                    [](const FileTree& tree) {
                        // The file system alone would let the user rename a new file over this
                        // one, since the directory is the user's own. The refusal has to come from
                        // looking at the missing write bit of the old file.
                        UsersDirectory(tree, RunAs::Unprivileged);
                        OldLetterIn(tree, "mail/SMITH.VXN", 0444);
                        tree.GiveTo("mail/SMITH.VXN", RunAs::Unprivileged);
                    },
                    "mail/SMITH.VXN", RunAs::Unprivileged, 0, "Permission denied"},
        // The directory is the second user's, the file in it the caller's.
        RefusalCase{"AnotherUsersFileInTheUsersOwnDirectory",
                    [](const FileTree& tree) {
                        UsersDirectory(tree, RunAs::SecondUser);
                        // It is not given away, so it stays the caller's, and 0644 lets the second
                        // user read but not write it. Owning the directory would still allow a
                        // rename over it, which must not happen.
                        OldLetterIn(tree, "mail/SMITH.VXN", 0644);
                    },
                    "mail/SMITH.VXN", RunAs::SecondUser, 0, "Permission denied"},
        RefusalCase{"DirectoryThatMayNotBeWritten",
                    [](const FileTree& tree) { tree.MakeDirectory("mail", 0555); },
                    "mail/SMITH.VXN", RunAs::Unprivileged, 0, "Permission denied"},
        RefusalCase{"ReadOnlyFileBehindALink",
                    [](const FileTree& tree) {
                        UsersDirectory(tree, RunAs::Unprivileged);
                        OldLetterIn(tree, "mail/REAL.VXN", 0444);
                        tree.GiveTo("mail/REAL.VXN", RunAs::Unprivileged);
                        tree.MakeSymbolicLink("mail/SMITH.VXN", "REAL.VXN");
                        // The link is given to the user as well, so that its owner cannot be the
                        // reason for the refusal and only the mode of REAL.VXN is left.
                        tree.GiveTo("mail/SMITH.VXN", RunAs::Unprivileged);
                    },
                    "mail/SMITH.VXN", RunAs::Unprivileged, 0, "Permission denied"}),
    testing::ByCaseName());

// Links another user planted in a directory both may write (mode 1777
// inside the 0755 tree): the letter would go to a file of the user's.
struct PlantedLinkCase {
    const char* name;
    std::function<void(const FileTree&)> arrange;  // as the caller, before the other user
    // Each pair is the link's path within the tree and the text stored in it, which is read from
    // the link's own directory: "../victim" in shared/ is the victim at the root.
    std::vector<std::pair<std::string, std::string>> planted;  // the other user's links
    std::string destination;
    std::string outcome;  // "" when the letter is written
};

// The first three cases and the fifth must be refused; the other two show that the rule does not
// forbid every link of another user.
TEST(WriteLetterFile, FollowsOnlyLinksOfTheUserOrOfTheDirectorysOwner) {
    SKIP_WITHOUT_SECOND_USER();
    for (const PlantedLinkCase& c : {
             PlantedLinkCase{"another user's link to a file of the user's",
                             [](const FileTree&) {},
                             {{"shared/SMITH.VXN", "../victim"}},
                             "shared/SMITH.VXN",
                             "Permission denied"},
             PlantedLinkCase{"another user's link to nothing yet",
                             [](const FileTree&) {},
                             {{"shared/SMITH.VXN", "../NEW.VXN"}},
                             "shared/SMITH.VXN",
                             "Permission denied"},
             PlantedLinkCase{
                 "the user's link to another user's link",
                 [](const FileTree& tree) { tree.MakeSymbolicLink("SMITH.VXN", "shared/HOP.VXN"); },
                 {{"shared/HOP.VXN", "../victim"}},
                 "SMITH.VXN",
                 "Permission denied"},
             PlantedLinkCase{"a link of the directory's owner is followed",
                             [](const FileTree& tree) {
                                 // The directory must be the second user's before that user plants
                                 // the link, since the link is followed because both have the same
                                 // owner.
                                 tree.MakeDirectory("theirs", 0777);
                                 tree.GiveTo("theirs", RunAs::SecondUser);
                             },
                             {{"theirs/SMITH.VXN", "MINE.VXN"}},
                             "theirs/SMITH.VXN",
                             ""},
             // A link on the way, not only in the last name, is under the same rule.
             PlantedLinkCase{"another user's directory link on the way",
                             [](const FileTree&) {},
                             {{"shared/letters", ".."}},
                             "shared/letters/victim",
                             "Permission denied"},
             PlantedLinkCase{"a directory link of the directory's owner on the way is followed",
                             [](const FileTree& tree) {
                                 // Here "inner" points to its own directory, so
                                 // theirs/inner/MINE.VXN is theirs/MINE.VXN, the same file that
                                 // the other accepted case writes.
                                 tree.MakeDirectory("theirs", 0777);
                                 tree.GiveTo("theirs", RunAs::SecondUser);
                             },
                             {{"theirs/inner", "."}},
                             "theirs/inner/MINE.VXN",
                             ""},
         }) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh tree, so no link planted for one case can lead another astray.
        FileTree tree;
        tree.MakeDirectory("shared", 01777);
        // The caller owns this file and may write it, so a refusal can only be due to the link
        // that leads to it.
        tree.WriteFile("victim", kOldLetter, 0644);
        c.arrange(tree);
        // A link belongs to whoever creates it, and its owner is what is tested, so the second
        // user has to make it in a process of their own.
        std::string planted = testing::RunInChild(RunAs::SecondUser, [&] {
            for (const auto& [link, pointsTo] : c.planted) {
                if (symlink(pointsTo.c_str(), tree.PathOf(link).c_str()) != 0) {
                    throw std::runtime_error("symlink " + link);
                }
            }
        });
        // Without the planted links the case would prove nothing, so the test stops here.
        ASSERT_EQ(planted, "");
        std::map<std::string, std::string> before = tree.Snapshot();

        // The user does not change here; the child serves to turn a thrown error into text that
        // can be compared.
        std::string outcome = testing::RunInChild(
            RunAs::Caller, [&] { WriteFileReplacing(tree.PathOf(c.destination), kLetter); });

        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(tree.ReadFile("victim"), kOldLetter);
        if (c.outcome.empty()) {
            EXPECT_EQ(tree.ReadFile("theirs/MINE.VXN"), kLetter);
        } else {
            EXPECT_EQ(tree.Snapshot(), before) << "nothing is written anywhere";
        }
    }
}

TEST(CreateNewFile, NeverReplacesAFileAndTriesTheNextName) {
    FileTree tree;
    tree.WriteFile("DEAD.VXN", kOldLetter, 0644);

    {
        // The block ends the staged file's life before the tree is examined, so anything it left
        // behind would show in the snapshot.
        StagedFile staged(tree.Root(), tree.PathOf("DEAD.VXN"));
        staged.Write(kLetter);
        staged.Sync();
        // A name already taken gives false rather than an exception, and the staged letter stays
        // usable, so the next name can be tried without writing it again.
        EXPECT_FALSE(staged.CreateNewFile(tree.PathOf("DEAD.VXN")));
        EXPECT_TRUE(staged.CreateNewFile(tree.PathOf("DEAD1.VXN")));
    }

    std::map<std::string, std::string> expected = {{"DEAD.VXN", kOldLetter},
                                                   {"DEAD1.VXN", kLetter}};
    EXPECT_EQ(tree.Snapshot(), expected);
    EXPECT_EQ(tree.ModeOf("DEAD1.VXN"), testing::NewFileMode());
}

TEST(StagedFile, LeavesNothingBehindWhenItIsNotGivenAName) {
    FileTree tree;
    {
        // The block ends without CreateNewFile, as when a write is given up halfway; the empty
        // tree below shows that the destructor cleans up.
        StagedFile staged(tree.Root(), "DEAD.VXN");
        staged.Write(kLetter);
    }
    EXPECT_TRUE(tree.Snapshot().empty());
}

}  // namespace
}  // namespace vexaline
