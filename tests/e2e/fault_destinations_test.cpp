// Destinations that cannot be written, met by the real program after a whole
// letter: a full disk (a file-size limit on the process) and a DF that names a
// file, a missing directory or a directory the user may not write. Each shows
// its message, leaves every file as it was, and the next destination works.
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "fault_session.h"
#include "support/case_name.h"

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
    ::testing::Values(DestinationCase{"FullDisk", LimitFileSize, "old", "Disk full", ""},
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
                      DestinationCase{
                          "DfWithoutWritePermission",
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
                                                  std::string link =
                                                      directory.PathOf("shared/SMITH.VXN");
                                                  if (symlink("../OLD.VXN", link.c_str()) != 0) {
                                                      throw std::runtime_error("symlink");
                                                  }
                                              });
                                          EXPECT_EQ(planted, "");
                                          launch.environment["DF"] = directory.PathOf("shared");
                                      },
                                      "smith", "Permission denied", "shared/DEAD.VXN", true}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline::e2e
