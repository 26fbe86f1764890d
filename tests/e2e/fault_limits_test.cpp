// The program at the system's limits: too few file descriptors to start, a
// rescue that finds none left, memory that runs out in the middle of a
// letter, and a standard error that takes nothing (a full pipe nobody reads).
// Each ends with one clear word, and the letter so far is kept wherever it
// can be.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "fault_session.h"
#include "platform/files/file_descriptor.h"
#include "support/file_tree.h"

namespace vexaline::e2e {
namespace {

// Sets a limit of the running program, as prlimit --pid does.
void LimitTheProgram(pid_t program, int resource, rlim_t value) {
    rlimit limit{value, value};
    ASSERT_EQ(prlimit(program, static_cast<__rlimit_resource>(resource), &limit, nullptr), 0);
}

// What /proc says of the program: a "Name: value" line's value, as a number.
unsigned long long StatusValue(pid_t program, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(program) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) {
            return std::stoull(line.substr(name.size() + 1));
        }
    }
    return 0;
}

// The lowest descriptor number the program has free: as its limit, it can
// open nothing more.
rlim_t LowestFreeDescriptor(pid_t program) {
    std::set<long> open;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(program) + "/fd")) {
        open.insert(std::stol(entry.path().filename().string()));
    }
    long lowest = 0;
    while (open.count(lowest) != 0) {
        ++lowest;
    }
    return static_cast<rlim_t>(lowest);
}

TEST(Limits, TooFewDescriptorsAreRefusedAtTheStartInOneLine) {
    // Below 4 a dynamically linked build cannot even load its libraries.
    for (int limit : {4, 5, 8, 14}) {
        SCOPED_TRACE(limit);
        FaultDirectory directory;
        PtyTerminal t(UnderLimit(ProgramIn(directory), "--nofile=" + std::to_string(limit)));
        int status = t.WaitForExit();
        EXPECT_TRUE(ExitedWith(status, 2)) << "status " << status << "\n" << t.Output();
        EXPECT_EQ(t.Output().find("vexaline: too many open files"), 0u) << t.Output();
        EXPECT_EQ(CountOf(t.Output(), "\n"), 1u) << "one line";
        EXPECT_EQ(t.Output().find('\x1b'), std::string::npos) << "the terminal is left alone";
    }
}

struct DescriptorCase {
    std::string name;
    bool noneLeft;  // the limit leaves no descriptor at all (else only those put aside)
    std::string line;
};

void PrintTo(const DescriptorCase& c, std::ostream* out) {
    *out << c.name;
}

class RescueWithoutDescriptors : public ::testing::TestWithParam<DescriptorCase> {};

// The limit lowered while the program runs (prlimit --pid): the descriptors
// put aside at the start are the rescue's; with none at all it says why.
TEST_P(RescueWithoutDescriptors, SavesWithThoseSetAsideOrSaysWhyNot) {
    const DescriptorCase& c = GetParam();
    if (c.noneLeft && TestedProgramHasTheAddressSanitizer()) {
        GTEST_SKIP()
            << "the sanitizers' own checks need descriptors (a pipe) this case leaves none of";
    }
    FaultDirectory directory;
    PtyTerminal t(ProgramIn(directory));
    ASSERT_NO_FATAL_FAILURE(WriteUpToAParagraph(t));
    ASSERT_NO_FATAL_FAILURE(
        LimitTheProgram(t.Pid(), RLIMIT_NOFILE, c.noneLeft ? 3 : LowestFreeDescriptor(t.Pid())));
    t.SendSignal(SIGTERM);
    int status = t.WaitForExit();

    EXPECT_TRUE(KilledBy(status, SIGTERM)) << "status " << status;
    ExpectTerminalGivenBack(t);
    EXPECT_EQ(directory.Names().count("DEAD.VXN"), c.noneLeft ? 0u : 1u);
    EXPECT_NE(t.Output().find(c.line), std::string::npos) << t.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RescueWithoutDescriptors,
    ::testing::Values(DescriptorCase{"OnlyThoseSetAside", false, "Letter so far saved in "},
                      DescriptorCase{"NoneAtAll", true,
                                     "Letter so far could not be saved: Too many files ("}),
    testing::ByCaseName());

// A sender whose six fields are as long as a data file's field may be.
std::string SendersOfLongFields() {
    std::string senders = "0, 1\r\nAnn Smith\r\n1, 6\r\n";
    for (char letter : std::string("ABCDEF")) {
        senders += "\"" + std::string(32767, letter) + "\"\r\n";
    }
    return senders;
}

// The memory limit set a little above what the program uses with the long
// sender in its letter, just before the letter is complete: writing the
// whole letter to its file needs more than that.
TEST(Limits, MemoryThatRunsOutKeepsTheLetterSoFarAndReportsIt) {
    if (TestedProgramHasTheAddressSanitizer()) {
        GTEST_SKIP() << "the address sanitizer maps far more address space than any limit allows";
    }
    FaultDirectory directory;
    directory.WriteFile("FROM_WHO", SendersOfLongFields());
    PtyTerminal t(ProgramIn(directory));
    std::vector<LetterScreen> screens = LetterScreens("smith");
    screens[6].shows = {"FFFFFFFFFF", "Press any key to continue..."};  // the record scrolled by
    screens[7].shows = {"Your Name and Address", "BBBBBBBBBB"};
    ASSERT_NO_FATAL_FAILURE(TypeScreens(t, {screens.begin(), screens.end() - 1}));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(t, screens.back()));
    t.Type("A refund.");
    ASSERT_TRUE(t.WaitForRowContaining(6, "A refund.")) << t.Dump();
    constexpr unsigned long long kRoomKilobytes = 256;
    ASSERT_NO_FATAL_FAILURE(LimitTheProgram(
        t.Pid(), RLIMIT_AS, (StatusValue(t.Pid(), "VmSize") + kRoomKilobytes) * 1024));
    t.Type(std::string(Keys::F10));
    ASSERT_TRUE(t.WaitUntil([&] {
        return ScreenShows(t,
                           {"Out of memory in module VEXALIN", "Hit any key to return to system"});
    })) << t.Dump();
    ASSERT_EQ(directory.Names().count("DEAD.VXN"), 1u) << "saved before the report";
    std::string saved = directory.ReadFile("DEAD.VXN");
    EXPECT_TRUE(IsWholeLetter(saved));
    EXPECT_NE(saved.find("     AAAAAAAAAA"), std::string::npos) << "the sender";
    EXPECT_NE(saved.find("A refund."), std::string::npos);
    EXPECT_EQ(directory.Names().count("SMITH.VXN"), 0u);
    t.Type(" ");
    int status = t.WaitForExit();

    EXPECT_TRUE(ExitedWith(status, 1)) << "status " << status;
    ExpectTerminalGivenBack(t);
    EXPECT_NE(t.Output().find("Letter so far saved in " + directory.Root() + "/DEAD.VXN"),
              std::string::npos);
}

struct FullPipeCase {
    std::string name;
    bool missingSenders;  // the run ends with the error report, else by SIGTERM
};

void PrintTo(const FullPipeCase& c, std::ostream* out) {
    *out << c.name;
}

class FullStandardError : public ::testing::TestWithParam<FullPipeCase> {};

// Standard error a pipe that is full and never read: the lines are given up
// after a moment, and the end comes all the same, the letter saved.
TEST_P(FullStandardError, HoldsTheEndOnlyAMoment) {
    const FullPipeCase& c = GetParam();
    FaultDirectory directory;
    if (c.missingSenders) {
        std::filesystem::remove(directory.PathOf("FROM_WHO"));
    }
    testing::FileTree elsewhere;  // the pipe is no file of the letter's directory
    std::string fifo = elsewhere.PathOf("stderr");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads; the test fills the pipe through an end of its own, and
    // the program's end blocks, as a standard error usually does.
    FileDescriptor reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    FileDescriptor filler(open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    FileDescriptor programsEnd(open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(reader.IsOpen() && filler.IsOpen() && programsEnd.IsOpen());
    std::string block(4096, 'x');
    while (write(filler.Get(), block.data(), block.size()) > 0) {
    }
    Launch launch = ProgramIn(directory);
    launch.standardError = programsEnd.Get();
    PtyTerminal t(launch);
    programsEnd.Reset();

    int status = -1;
    if (c.missingSenders) {
        // Up to the date; the senders' file is read next.
        ASSERT_NO_FATAL_FAILURE(TypeFirstScreens(t, 5));
        ASSERT_TRUE(t.WaitUntil([&] {
            return ScreenShows(t, {"Hit any key to return to system"});
        })) << t.Dump();
        t.Type(" ");
        status = t.WaitForExit();
        EXPECT_TRUE(ExitedWith(status, 1)) << "status " << status;
    } else {
        ASSERT_NO_FATAL_FAILURE(WriteUpToAParagraph(t));
        t.SendSignal(SIGTERM);
        status = t.WaitForExit();
        EXPECT_TRUE(KilledBy(status, SIGTERM)) << "status " << status;
    }
    ExpectTerminalGivenBack(t);
    EXPECT_EQ(directory.Names().count("DEAD.VXN"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, FullStandardError,
                         ::testing::Values(FullPipeCase{"StoppedBySigterm", false},
                                           FullPipeCase{"EndedByTheErrorReport", true}),
                         testing::ByCaseName());

}  // namespace
}  // namespace vexaline::e2e
