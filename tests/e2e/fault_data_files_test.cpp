// LETTERS as users may leave it: a directory, unreadable, empty, random bytes,
// ten megabytes long, with a line of 100,000 characters, or a file that never
// ends (a pipe, /dev/zero). The real program either reports the fault
// (message and code place, then status 1 with the terminal restored) or shows
// a correct menu; it never crashes or hangs. And a stop signal while a data
// file is read ends the run at once, with the letter so far saved.
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "fault_session.h"
#include "support/case_name.h"
#include "support/endless_file.h"

namespace vexaline::e2e {
namespace {

constexpr const char* kReportEnd = "Hit any key to return to system";

// Random bytes, half of them drawn from the characters the format is made
// of, so that numbers, items and line ends of every kind turn up.
std::string RandomBytes(std::size_t count, unsigned seed) {
    static constexpr std::string_view kFormatCharacters = "0123456789-, \"\r\n\x1a";
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> formatCharacter(0, kFormatCharacters.size() - 1);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes.push_back(generator() % 2 == 0 ? kFormatCharacters[formatCharacter(generator)]
                                             : static_cast<char>(byte(generator)));
    }
    return bytes;
}

// Three titles; record 3 comes last, after ten megabytes of records that no
// title names (each within the largest line count, 32767).
std::string TenMegabyteLetters() {
    const std::string line = "\"" + std::string(98, 'x') + "\"\r\n";
    constexpr int kRecords = 10;
    constexpr int kLinesEach = 1024 * 1024 / 102;
    std::string bytes = "0, 3\r\nPlain Statement\r\nComputer to Computer\r\nTo The Big Shots\r\n";
    bytes.reserve(bytes.size() + kRecords * (kLinesEach * line.size() + 16) + 64);
    for (int record = 0; record < kRecords; ++record) {
        bytes += "9, " + std::to_string(kLinesEach) + "\r\n";
        for (int i = 0; i < kLinesEach; ++i) {
            bytes += line;
        }
    }
    return bytes + "3, 1\r\n\"To the president of the company:\"\r\n";
}

// Title 2 and the only line of record 2 are 100,000 characters long.
std::string LongLineLetters() {
    return "0, 3\r\nPlain Statement\r\n" + std::string(100000, 'T') +
           "\r\nTo The Big Shots\r\n2, 1\r\n\"" + std::string(99998, 'L') + "\"\r\n";
}

struct DataFileCase {
    std::string name;
    std::function<void(const FaultDirectory&, Launch&)> arrange;
    // The report expected ("Permission denied at LETTERS"), or empty for a menu.
    std::string report;
    std::string choice;  // the key for the menu
    // What the menu, and then the chosen entry, show.
    std::function<bool(const PtyTerminal&)> menuShown;
    std::vector<std::string> entryShown;
};

void PrintTo(const DataFileCase& c, std::ostream* out) {
    *out << c.name;
}

// The report's line as the program writes it.
std::string ReportLine(const std::string& report) {
    std::size_t at = report.find(" at ");
    return report.substr(0, at) + " in module VEXALIN  at address " + report.substr(at + 4);
}

class DataFiles : public ::testing::TestWithParam<DataFileCase> {};

TEST_P(DataFiles, AreReportedOrGiveACorrectMenu) {
    const DataFileCase& c = GetParam();
    FaultDirectory directory;
    Launch launch = ProgramIn(directory);
    std::filesystem::remove(directory.PathOf("LETTERS"));
    c.arrange(directory, launch);
    PtyTerminal t(launch);

    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    t.Type("smith\r");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Plain Statement."}); })) << t.Dump();
    t.Type(" ");

    if (!c.report.empty()) {
        ASSERT_TRUE(t.WaitUntil([&] {
            return ScreenShows(t, {ReportLine(c.report), kReportEnd});
        })) << t.Dump();
        t.Type(" ");
        EXPECT_TRUE(ExitedWith(t.WaitForExit(), 1)) << t.Dump();
        ExpectTerminalGivenBack(t);
        EXPECT_TRUE(ScreenShows(t, {ReportLine(c.report)})) << "repeated in the shell's screen";
        return;
    }
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Your Selection:"}); })) << t.Dump();
    EXPECT_TRUE(c.menuShown(t)) << t.Dump();
    t.Type(c.choice);
    // Reading ten megabytes is the benchmark's business; here it only has to end.
    constexpr double kLongestRead = 45.0;
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, c.entryShown); }, kLongestRead))
        << t.Dump();
    t.SendSignal(SIGTERM);
    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGTERM)) << t.Dump();
}

// Random bytes: whatever the reader makes of them, the run reaches a report
// or a menu; the menu then takes 1 and the run goes on or reports.
TEST(DataFiles, RandomBytesGiveAReportOrAMenu) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FaultDirectory directory;
        directory.WriteFile("LETTERS", RandomBytes(4096, seed));
        PtyTerminal t(ProgramIn(directory));
        ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
        t.Type("smith\r");
        ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Plain Statement."}); }));
        t.Type(" ");
        ASSERT_TRUE(t.WaitUntil([&] {
            return ScreenShows(t, {kReportEnd}) || ScreenShows(t, {"Your Selection:"});
        })) << t.Dump();
        if (!ScreenShows(t, {kReportEnd})) {
            t.Type("1");  // always accepted: an entry, or the add-your-own line
            ASSERT_TRUE(t.WaitUntil([&] {
                return ScreenShows(t, {kReportEnd}) ||
                       ScreenShows(t, {"Press any key to continue..."}) ||
                       ScreenShows(t, {"Date of Letter"}) ||
                       ScreenShows(t, {"ENTER/DOWN=next line"});  // the letter typed in
            })) << t.Dump();
        }
        if (ScreenShows(t, {kReportEnd})) {
            EXPECT_TRUE(ScreenShows(t, {" in module VEXALIN  at address LETTERS"})) << t.Dump();
            t.Type(" ");
            EXPECT_TRUE(ExitedWith(t.WaitForExit(), 1)) << t.Dump();
        } else {
            t.SendSignal(SIGTERM);
            EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGTERM)) << t.Dump();
        }
        ExpectTerminalGivenBack(t);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFiles,
    ::testing::Values(
        DataFileCase{
            "Directory",
            [](const FaultDirectory& directory, Launch&) { directory.MakeDirectory("LETTERS"); },
            "Path/File access error at LETTERS",
            "",
            nullptr,
            {}},
        DataFileCase{"Unreadable",
                     [](const FaultDirectory& directory, Launch& launch) {
                         directory.WriteFile("LETTERS", kLettersFile, 0000);
                         launch = LaunchAs(testing::RunAs::Unprivileged, launch);
                     },
                     "Permission denied at LETTERS",
                     "",
                     nullptr,
                     {}},
        // Refused before anything is read: a pipe without a writer would hold
        // up the open, and /dev/zero would be read for ever.
        DataFileCase{"PipeWithoutWriter",
                     [](const FaultDirectory& directory, Launch&) {
                         std::filesystem::remove(directory.PathOf("LETTERS"));
                         ASSERT_EQ(::mkfifo(directory.PathOf("LETTERS").c_str(), 0644), 0);
                     },
                     "Path/File access error at LETTERS",
                     "",
                     nullptr,
                     {}},
        DataFileCase{"DevZero",
                     [](const FaultDirectory& directory, Launch&) {
                         std::filesystem::remove(directory.PathOf("LETTERS"));
                         std::filesystem::create_symlink("/dev/zero", directory.PathOf("LETTERS"));
                     },
                     "Path/File access error at LETTERS",
                     "",
                     nullptr,
                     {}},
        DataFileCase{
            "Empty",
            [](const FaultDirectory& directory, Launch&) { directory.WriteFile("LETTERS", ""); },
            "Input past end of file at LETTERS:1",
            "",
            nullptr,
            {}},
        DataFileCase{"TenMegabytes",
                     [](const FaultDirectory& directory, Launch&) {
                         directory.WriteFile("LETTERS", TenMegabyteLetters());
                     },
                     "",
                     "3",
                     [](const PtyTerminal& terminal) {
                         return terminal.RowTrimmed(8) ==
                                    std::string(16, ' ') + "<3> ..... To The Big Shots" &&
                                terminal.RowTrimmed(9) ==
                                    std::string(16, ' ') + "<4> ..... Add your own.";
                     },
                     {"To the president of the company:", "Press any key to continue..."}},
        DataFileCase{"LineOf100000Characters",
                     [](const FaultDirectory& directory, Launch&) {
                         directory.WriteFile("LETTERS", LongLineLetters());
                     },
                     "",
                     "2",
                     [](const PtyTerminal& terminal) {
                         // The long title is cut at the end of its row, not wrapped.
                         return terminal.Row(7) ==
                                    std::string(16, ' ') + "<2> ..... " + std::string(54, 'T') &&
                                terminal.RowTrimmed(8) ==
                                    std::string(16, ' ') + "<3> ..... To The Big Shots";
                     },
                     {"LLLLLLLLLL", "Press any key to continue..."}}),
    testing::ByCaseName());

// Whether a process has path open: the program, while it reads a data file.
bool SomeProcessHasOpen(const std::filesystem::path& path) {
    std::error_code ignored;
    for (const auto& process : std::filesystem::directory_iterator("/proc", ignored)) {
        std::filesystem::directory_iterator descriptors(process.path() / "fd", ignored);
        for (const auto& descriptor : descriptors) {
            if (std::filesystem::read_symlink(descriptor.path(), ignored) == path) {
                return true;
            }
        }
    }
    return false;
}

class StopWhileReading : public ::testing::TestWithParam<int> {};

// FROM_WHO as a regular file that has no end to speak of (a sparse file of a
// tebibyte of zeros): the signal comes while its menu pass reads it.
TEST_P(StopWhileReading, EndsTheRunAtOnceWithTheLetterSaved) {
    FaultDirectory directory;
    ASSERT_EQ(testing::MakeEndlessFile(directory.PathOf("FROM_WHO")), "");
    PtyTerminal t(ProgramIn(directory));

    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    std::vector<LetterScreen> screens = LetterScreens("smith");
    // Up to the date: the next screen is the menu over FROM_WHO.
    screens.resize(5);
    for (const LetterScreen& screen : screens) {
        ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, screen.shows); })) << t.Dump();
        t.Type(screen.keys);
    }
    ASSERT_TRUE(t.WaitUntil([&] { return SomeProcessHasOpen(directory.PathOf("FROM_WHO")); }))
        << t.Dump();
    t.SendSignal(GetParam());

    int status = t.WaitForExit();
    EXPECT_TRUE(KilledBy(status, GetParam())) << "status " << status << "\n" << t.Dump();
    ExpectTerminalGivenBack(t);
    // The directory's own listing: a snapshot would read the endless file.
    bool saved = false;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Root())) {
        std::string name = entry.path().filename().string();
        if (name == "LETTERS" || name == "FROM_WHO") {
            continue;
        }
        ASSERT_TRUE(name.starts_with("DEAD") && name.ends_with(".VXN")) << "left behind: " << name;
        std::string rescue = directory.ReadFile(name);
        EXPECT_TRUE(IsWholeLetter(rescue)) << name << " is not whole";
        saved = saved || rescue.find("To the president of the company:") != std::string::npos;
    }
    EXPECT_TRUE(saved) << "the letter so far is saved";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopWhileReading, ::testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const auto& signalInfo) {
                             return std::string(sigabbrev_np(signalInfo.param));
                         });

}  // namespace
}  // namespace vexaline::e2e
