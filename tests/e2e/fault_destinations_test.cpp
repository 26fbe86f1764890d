// Destinations that cannot be written, met by the real program after a whole
// letter: a full disk (a file-size limit on the process) and a DF that names a
// file, a missing directory or a directory the user may not write. Each shows
// its message, leaves every file as it was, and the next destination works.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "fault_session.h"
#include "support/case_name.h"
#include "syscall_hold.h"

namespace vexaline::e2e {
namespace {

constexpr const char* kOldLetter = "     the letter written before\r\n";

struct DestinationCase {
    std::string name;
    std::function<void(const FaultDirectory&, Launch&)> arrange;
    std::string destination;
    std::string message;
    // Where END, with the letter in no file, keeps it (DEAD.VXN in DF, else in
    // HOME, the directory); "" where neither can take it.
    std::string keptAs;
    bool needsSecondUser = false;
};

void PrintTo(const DestinationCase& c, std::ostream* out) {
    *out << c.name;
}

// Writes beyond a few hundred bytes fail, as on a full disk: the program
// ignores the SIGXFSZ that would otherwise kill it and sees EFBIG.
void LimitFileSize(const FaultDirectory&, Launch& launch) {
    launch = UnderLimit(launch, "--fsize=256");
}

// Another user, in a directory both may write, makes letters a link to a
// directory of theirs that holds SMITH.VXN as a link to the user's OLD.VXN;
// DF names the link.
void PlantADirectoryLinkOnTheWay(const FaultDirectory& directory, Launch& launch) {
    directory.MakeDirectory("shared", 01777);
    std::string planted = testing::RunInChild(testing::RunAs::SecondUser, [&] {
        if (mkdir(directory.PathOf("shared/theirs").c_str(), 0755) != 0 ||
            symlink("../../OLD.VXN", directory.PathOf("shared/theirs/SMITH.VXN").c_str()) != 0 ||
            symlink("theirs", directory.PathOf("shared/letters").c_str()) != 0) {
            throw std::runtime_error("planting the links");
        }
    });
    EXPECT_EQ(planted, "");
    launch.environment["DF"] = directory.PathOf("shared/letters");
}

class Destinations : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(Destinations, ShowTheMessageKeepEveryFileAndAskForAnother) {
    const DestinationCase& c = GetParam();
    if (c.needsSecondUser) {
        SKIP_WITHOUT_SECOND_USER();
    }
    FaultDirectory directory;
    directory.WriteFile("OLD.VXN", kOldLetter);
    Launch launch = ProgramIn(directory);
    c.arrange(directory, launch);
    const std::set<std::string> before = directory.Names();
    PtyTerminal t(launch);

    ASSERT_NO_FATAL_FAILURE(ComposeLetter(t, c.destination));
    ASSERT_TRUE(t.WaitUntil([&] {
        return t.Text(4, 5, 13) == "Data file is " &&
               t.Text(6, 5, static_cast<int>(c.message.size())) == c.message &&
               ScreenShows(t, {"Press any key to continue..."});
    })) << t.Dump();
    t.Type(" ");
    ASSERT_TRUE(t.WaitUntil([&] {
        return ScreenShows(t, {"You may send data to..."}) &&
               t.Text(19, 28, 24) == "Create A New Letter File";
    })) << t.Dump();

    // The screen shows the letter in two pages of up to 20 lines.
    t.Type("con\r");
    ASSERT_TRUE(t.WaitUntil([&] {
        return t.Text(3, 1, 24) == "     Complaint Letter Of" &&
               ScreenShows(t, {"Press any key to continue..."});
    })) << t.Dump();
    t.Type(" ");
    ASSERT_TRUE(t.WaitUntil([&] {
        return ScreenShows(t, {"Sincerely,", "Ann Smith", "Press any key to continue..."});
    })) << t.Dump();
    t.Type(" ");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Text(19, 28, 24) == "Create A New Letter File"; }));
    t.Type("end\r");

    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0)) << t.Dump();
    ExpectTerminalGivenBack(t);
    std::set<std::string> after = before;
    if (!c.keptAs.empty()) {
        after.insert(c.keptAs);
        std::string kept = directory.ReadFile(c.keptAs);
        EXPECT_TRUE(kept.starts_with("     Complaint Letter Of")) << kept;
        EXPECT_TRUE(kept.ends_with("     Sincerely,\r\n\r\n\r\n\r\n     Ann Smith\r\n")) << kept;
    }
    EXPECT_EQ(directory.Names(), after) << "no temporary file, no part of a letter";
    EXPECT_EQ(directory.ReadFile("OLD.VXN"), kOldLetter);
    EXPECT_NE(
        t.Output().find(!c.keptAs.empty() ? "Letter saved in " : "Letter could not be saved: "),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Destinations,
    ::testing::Values(
        DestinationCase{"FullDisk", LimitFileSize, "old", "Disk full", ""},
        DestinationCase{"DfNamesAFile",
                        [](const FaultDirectory& directory, Launch& launch) {
                            directory.WriteFile("afile", "not a directory\n");
                            launch.environment["DF"] = directory.PathOf("afile");
                        },
                        "smith", "Path/File access error", "DEAD.VXN"},
        DestinationCase{"DfMissingDirectory",
                        [](const FaultDirectory& directory, Launch& launch) {
                            launch.environment["DF"] = directory.PathOf("nowhere");
                        },
                        "smith", "Path not found", "DEAD.VXN"},
        DestinationCase{"DfWithoutWritePermission",
                        [](const FaultDirectory& directory, Launch& launch) {
                            directory.MakeDirectory("locked", 0555);
                            launch.environment["DF"] = directory.PathOf("locked");
                            launch = LaunchAs(testing::RunAs::Unprivileged, launch);
                        },
                        "smith", "Permission denied",
                        // HOME, the directory, is the caller's: another user
                        // may not write it.
                        testing::IsCaller(testing::RunAs::Unprivileged) ? "DEAD.VXN" : ""},
        // Another user plants SMITH.VXN, pointing to the user's
        // OLD.VXN, in a directory both may write.
        DestinationCase{"AnotherUsersLinkInASharedDf",
                        [](const FaultDirectory& directory, Launch& launch) {
                            directory.MakeDirectory("shared", 01777);
                            std::string planted =
                                testing::RunInChild(testing::RunAs::SecondUser, [&] {
                                    std::string link = directory.PathOf("shared/SMITH.VXN");
                                    if (symlink("../OLD.VXN", link.c_str()) != 0) {
                                        throw std::runtime_error("symlink");
                                    }
                                });
                            EXPECT_EQ(planted, "");
                            launch.environment["DF"] = directory.PathOf("shared");
                        },
                        "smith", "Permission denied", "shared/DEAD.VXN", true},
        // The same by a link on the way: refused there too, and
        // the letter kept at home instead of in their directory.
        DestinationCase{"AnotherUsersDirectoryLinkInTheWayOfDf", PlantADirectoryLinkOnTheWay,
                        "smith", "Permission denied", "DEAD.VXN", true}),
    testing::ByCaseName());

// A stop in the middle of a letter whose DF leads through another user's
// link: the letter so far is not saved in their directory but at home.
TEST(PlantedLinks, LeadNoRescueIntoAnotherUsersDirectory) {
    SKIP_WITHOUT_SECOND_USER();
    FaultDirectory directory;
    directory.WriteFile("OLD.VXN", kOldLetter);
    Launch launch = ProgramIn(directory);
    PlantADirectoryLinkOnTheWay(directory, launch);
    std::set<std::string> before = directory.Names();
    PtyTerminal t(launch);
    ASSERT_NO_FATAL_FAILURE(WriteUpToAParagraph(t));
    t.SendSignal(SIGTERM);

    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGTERM));
    std::set<std::string> after = before;
    after.insert("DEAD.VXN");
    EXPECT_EQ(directory.Names(), after) << "nothing in their directory";
    EXPECT_EQ(directory.ReadFile("OLD.VXN"), kOldLetter);
    EXPECT_NE(t.Output().find("Letter so far saved in " + directory.Root() + "/DEAD.VXN"),
              std::string::npos)
        << t.Output();
}

// A private letter (mode 0600) written again: its new text goes to a staged
// copy that is as private until it is whole and on disk, while it is written
// and while it is synced; only then does it take the letter's mode and name.
TEST(PrivateLetters, StayPrivateWhileTheirNewTextIsWritten) {
    if (std::string why = SyscallHold::WhyNoHold(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    FaultDirectory directory;
    directory.WriteFile("SMITH.VXN", kOldLetter, 0600);
    PtyTerminal t(ProgramIn(directory));
    std::vector<LetterScreen> screens = LetterScreens("smith");
    ASSERT_NO_FATAL_FAILURE(TypeFirstScreens(t, screens.size() - 1));
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, screens.back().shows); })) << t.Dump();
    t.Type("A refund.");
    ASSERT_TRUE(t.WaitForRowContaining(6, "A refund.")) << t.Dump();
    SyscallHold hold(t.Pid());
    t.Type(Keys::F10);  // the letter is complete and goes to SMITH.VXN
    for (long call : {SYS_write, SYS_fsync}) {
        SCOPED_TRACE(call == SYS_write ? "while written" : "while synced");
        ASSERT_TRUE(hold.HoldAt(
            call, [&](const std::string& path) { return IsStagedFileIn(directory.Root(), path); }));
        struct stat staged {};
        ASSERT_EQ(stat(hold.HeldPath().c_str(), &staged), 0);
        EXPECT_EQ(staged.st_mode & 07777, 0600u);
        if (testing::WhyNoSecondUser().empty()) {
            std::string read = testing::RunInChild(testing::RunAs::SecondUser, [&] {
                if (open(hold.HeldPath().c_str(), O_RDONLY | O_CLOEXEC) >= 0) {
                    throw std::runtime_error("another user reads the letter being written");
                }
            });
            EXPECT_EQ(read, "");
        }
    }
    hold.Release();
    ASSERT_TRUE(t.WaitUntil([&] {
        return ScreenShows(t, {"Data file is ", "Press any key to continue..."});
    })) << t.Dump();
    EXPECT_EQ(directory.ModeOf("SMITH.VXN"), 0600u);
    EXPECT_TRUE(directory.ReadFile("SMITH.VXN").ends_with("     Ann Smith\r\n"));
}

// A spooler that hands the job to a child of its own and ends, the child
// holding its output: printing is over when the spooler itself ends, and the
// prompt comes back at once.
TEST(Printing, EndsWhenTheSpoolerEndsNotItsChild) {
    FaultDirectory directory;
    directory.MakeDirectory("bin");
    directory.WriteFile("bin/lp",
                        "#!/bin/sh\n"
                        "cat > \"$FAULT_DIRECTORY/printed\"\n"
                        "sleep 1000 &\n"
                        "echo $! > \"$FAULT_DIRECTORY/child\"\n",
                        0755);
    Launch launch = ProgramIn(directory);
    launch.environment["PATH"] = directory.PathOf("bin") + ":/usr/bin:/bin";
    launch.environment["FAULT_DIRECTORY"] = directory.Root();
    PtyTerminal t(launch);

    ASSERT_NO_FATAL_FAILURE(ComposeLetter(t, "prn"));
    bool promptBack = t.WaitUntil([&] {
        return ScreenShows(t, {"You may send data to..."}) &&
               t.Text(19, 28, 24) == "Create A New Letter File";
    });
    if (std::string child = directory.ReadFile("child"); !child.empty()) {
        kill(static_cast<pid_t>(std::stol(child)), SIGKILL);
    }
    ASSERT_TRUE(promptBack) << t.Dump();
    EXPECT_TRUE(directory.ReadFile("printed").ends_with("     Ann Smith\r\n\f"));
    t.Type("end\r");
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
}

}  // namespace
}  // namespace vexaline::e2e
