// The letter so far in a real terminal: a hangup, a kill or a missing data
// file in the middle of a letter leaves it in DEAD.VXN; nothing is saved when
// nothing was begun or the letter is already in its file.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fault_session.h"
#include "launch_as_user.h"
#include "platform/terminal/signal_watch.h"
#include "pty_terminal.h"
#include "support/case_name.h"
#include "support/file_tree.h"
#include "syscall_hold.h"
#include "terminal_given_back.h"
#include "test_files.h"
#include "tested_program.h"

namespace vexaline::e2e {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

const std::string kLetters =
    "0, 3\r\nPlain Statement\r\nComputer to Computer\r\nTo The Big Shots\r\n"
    "1, 3\r\n\"Dear Sir or Madam:\"\r\n\"\"\r\n\"This is letter 1 of 2.\"\r\n"
    "2, 2\r\n\"Dear Computer:\"\r\n\"Please correct my account.\"\r\n"
    "3, 1\r\n\"Dear President:\"\r\n";
const std::string kSenders =
    "0, 1\r\nAnn Smith\r\n1, 6\r\n\"Ann Smith\"\r\n\"1 Main St\"\r\n\"Springfield\"\r\n"
    "\"IL\"\r\n\"62701\"\r\n\"217-555-0142\"\r\n";

const std::string kHeading = "     Complaint Letter Of January 5, 2027\r\n\r\n";
const std::string kSenderBlock =
    "     From:\r\n     Ann Smith\r\n     1 Main St\r\n     Springfield IL, 62701\r\n"
    "     217-555-0142\r\n\r\n";
const std::string kCompanyBlock =
    "     To:\r\n     Acme Corp\r\n     9 Elm Rd\r\n     Shelbyville IL, 62565\r\n\r\n";
const std::string kAttention = "     Attn: \r\n\r\n";
const std::string kBody = "     Dear President:\r\n\r\n";

// A letter directory of its own with the data files, and a home directory.
class Rescue : public ::testing::Test {
  protected:
    void SetUp() override {
        tree.MakeDirectory("run");
        tree.MakeDirectory("home");
        tree.WriteFile("run/LETTERS", kLetters, 0644);
        tree.WriteFile("run/FROM_WHO", kSenders, 0644);
    }

    fs::path Run() const { return tree.PathOf("run"); }
    fs::path Home() const { return tree.PathOf("home"); }

    Launch LaunchHere() const {
        Launch launch = LaunchOf(TestedProgram());
        launch.workingDirectory = Run().string();
        launch.environment["HOME"] = Home().string();
        return launch;
    }

    // The files the run added to the letter directory, by name.
    Files Added() const {
        Files added;
        for (const fs::directory_entry& entry : fs::directory_iterator(Run())) {
            std::string name = entry.path().filename().string();
            if (name != "LETTERS" && name != "FROM_WHO") {
                added[name] = ReadWholeFile(entry.path());
            }
        }
        return added;
    }

    std::string SavedLine(const std::string& name) const {
        return "Letter so far saved in " + (Run() / name).string();
    }

    testing::FileTree tree;
};

// Each step waits for its screen before the keys go.
void Shows(PtyTerminal& t, int row, std::string_view text) {
    ASSERT_TRUE(t.WaitForRowContaining(row, text))
        << "row " << row << " never showed \"" << text << "\"\n"
        << t.Dump();
}

// From the first prompt to the sender's menu: letter 3, dated 01-05-2027.
void ChooseLetterAndDate(PtyTerminal& t, const std::string& destination = "smith") {
    Shows(t, 20, "Create A New Letter File");
    t.Type(destination + "\r");
    Shows(t, 25, "Press any key to continue...");
    t.Type("\r");
    Shows(t, 11, "Your Selection:");
    t.Type("3");
    Shows(t, 25, "Press any key to continue...");
    t.Type("\r");
    Shows(t, 4, "Date of Letter");
    t.Type("01-05-2027\r");
    t.Type(kEndThePause);
}

// From the sender's menu to the first paragraph: Ann Smith, Acme Corp, the
// attention label left as it is.
void AddressTheLetter(PtyTerminal& t) {
    Shows(t, 4, "Please make your selection from below:");
    t.Type("1");
    Shows(t, 25, "Press any key to continue...");
    t.Type("\r");
    Shows(t, 4, "Your Name and Address");
    t.Type(Keys::F10);
    Shows(t, 4, "Offending Companys Name & Address");
    t.Type("Acme Corp\r9 Elm Rd\rShelbyville\rIL\r62565");
    t.Type(Keys::F10);
    Shows(t, 24, "Enter <name> or press ESC key to erase");
    t.Type("\r");
    t.Type(kEndThePause);
}

void WriteTwoParagraphsAndStartTheThird(PtyTerminal& t) {
    Shows(t, 4, "My complaint is about");
    t.Type("the bill.");
    t.Type(Keys::F10);
    Shows(t, 4, "I don't like");
    t.Type("waiting.");
    t.Type(Keys::F10);
    Shows(t, 4, "The facts are");
    t.Type("these:\rTwo bil");
    Shows(t, 7, "Two bil");
}

const std::string kThirdParagraphSoFar =
    kHeading + kSenderBlock + kCompanyBlock + kAttention + kBody +
    "         My complaint is about the bill.\r\n\r\n         I don't like waiting.\r\n\r\n"
    "         The facts are these:\r\n         Two bil\r\n\r\n";

TEST_F(Rescue, AHangupInTheThirdParagraphKeepsEverythingTyped) {
    for (bool closeTheTerminal : {false, true}) {
        SCOPED_TRACE(closeTheTerminal ? "the terminal closed" : "SIGHUP");
        fs::remove(Run() / "DEAD.VXN");
        PtyTerminal t(LaunchHere());
        ChooseLetterAndDate(t);
        AddressTheLetter(t);
        WriteTwoParagraphsAndStartTheThird(t);
        if (closeTheTerminal) {
            t.CloseMaster();
        } else {
            t.SendSignal(SIGHUP);
        }
        int status = t.WaitForExit();

        EXPECT_TRUE(KilledBy(status, SIGHUP)) << "status " << status;
        EXPECT_EQ(Added(), (Files{{"DEAD.VXN", kThirdParagraphSoFar}}));
        if (!closeTheTerminal) {
            ExpectTerminalGivenBack(t);
            EXPECT_NE(t.Output().find(SavedLine("DEAD.VXN")), std::string::npos) << t.Output();
        }
    }
}

TEST_F(Rescue, SigtermInTheSendersFormKeepsTheTwoTypedFields) {
    PtyTerminal t(LaunchHere());
    ChooseLetterAndDate(t);
    Shows(t, 4, "Please make your selection from below:");
    t.Type("2");  // "..... Add your own."
    Shows(t, 25, "Press any key to continue...");
    t.Type("\r");
    Shows(t, 4, "Your Name and Address");
    t.Type("Zoe Park\r5 Pine");
    Shows(t, 7, "5 Pine");
    t.SendSignal(SIGTERM);
    int status = t.WaitForExit();

    EXPECT_TRUE(KilledBy(status, SIGTERM)) << "status " << status;
    ExpectTerminalGivenBack(t);
    EXPECT_EQ(Added(), (Files{{"DEAD.VXN", kHeading +
                                               "     From:\r\n     Zoe Park\r\n     5 Pine\r\n"
                                               "      , \r\n\r\n" +
                                               kBody}}));
    std::string output = t.Output();
    std::size_t line = output.find(SavedLine("DEAD.VXN"));
    ASSERT_NE(line, std::string::npos) << output;
    EXPECT_EQ(output.find("\x1b", line), std::string::npos)
        << "the line comes after the terminal is restored";
}

// A directory name that holds escape sequences (here one that would set the
// window title) is named on standard error with them quoted, never sent.
TEST_F(Rescue, TheSavedLineQuotesControlCharactersInThePath) {
    const std::string directory = "mail\x1b]0;owned\x07\x1b[2J";
    fs::create_directory(Run() / directory);
    Launch launch = LaunchHere();
    launch.environment["DF"] = (Run() / directory).string();
    PtyTerminal t(launch);
    ChooseLetterAndDate(t);
    Shows(t, 4, "Please make your selection from below:");
    t.SendSignal(SIGTERM);
    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGTERM));

    EXPECT_EQ(ReadWholeFile(Run() / directory / "DEAD.VXN"), kHeading + kBody);
    std::string output = t.Output();
    std::size_t line = output.find("Letter so far saved in " + Run().string() +
                                   "/mail\\033]0;owned\\a\\033[2J/DEAD.VXN");
    ASSERT_NE(line, std::string::npos) << output;
    EXPECT_EQ(output.find_first_of("\x1b\x07", line), std::string::npos);
}

TEST_F(Rescue, AMissingSendersFileKeepsTheLetterBeforeTheReport) {
    fs::remove(Run() / "FROM_WHO");
    PtyTerminal t(LaunchHere());
    ChooseLetterAndDate(t);
    Shows(t, 7, "Hit any key to return to system");
    EXPECT_EQ(Added(), (Files{{"DEAD.VXN", kHeading + kBody}})) << "saved before the report";
    t.Type("\r");
    int status = t.WaitForExit();

    EXPECT_TRUE(ExitedWith(status, 1)) << "status " << status;
    std::string output = t.Output();
    std::size_t report = output.rfind("File not found in module VEXALIN");
    std::size_t line = output.find(SavedLine("DEAD.VXN"));
    ASSERT_NE(line, std::string::npos) << output;
    EXPECT_LT(report, line) << "the report on standard error, then the file's name";
}

struct NothingCase {
    const char* name;
    int signal;
    bool deliverFirst;  // the whole letter written to SMITH.VXN before the signal
};

TEST_F(Rescue, NothingIsSavedBeforeALetterIsBegunOrOnceItIsInItsFile) {
    for (const NothingCase& c : {NothingCase{"at the first prompt", SIGINT, false},
                                 NothingCase{"after the letter file", SIGTERM, true}}) {
        SCOPED_TRACE(c.name);
        PtyTerminal t(LaunchHere());
        Shows(t, 20, "Create A New Letter File");
        if (c.deliverFirst) {
            ChooseLetterAndDate(t);
            AddressTheLetter(t);
            for (const char* prompt : {"My complaint is about", "I don't like", "The facts are",
                                       "This is what I want done."}) {
                Shows(t, 4, prompt);
                t.Type("x");
                t.Type(Keys::F10);
            }
            Shows(t, 4, "Data file is SMITH.VXN");
            Shows(t, 25, "Press any key to continue...");
        } else {
            t.Type("smi");
            Shows(t, 22, "smi");
        }
        t.SendSignal(c.signal);
        int status = t.WaitForExit();

        EXPECT_TRUE(KilledBy(status, c.signal)) << "status " << status;
        ExpectTerminalGivenBack(t);
        Files added = Added();
        EXPECT_EQ(added.count("DEAD.VXN"), 0u);
        EXPECT_EQ(added.size(), c.deliverFirst ? 1u : 0u) << "only SMITH.VXN";
        EXPECT_EQ(t.Output().find("Letter so far"), std::string::npos);
        fs::remove(Run() / "SMITH.VXN");
    }
}

TEST_F(Rescue, ASecondRescueTakesTheNextNameAndLeavesTheFirst) {
    std::vector<std::string> saved;
    for (const char* destination : {"first", "second"}) {
        PtyTerminal t(LaunchHere());
        ChooseLetterAndDate(t, destination);
        Shows(t, 4, "Please make your selection from below:");
        t.SendSignal(SIGTERM);
        EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGTERM));
        saved.push_back(t.Output());
    }
    EXPECT_EQ(Added(), (Files{{"DEAD.VXN", kHeading + kBody}, {"DEAD1.VXN", kHeading + kBody}}));
    EXPECT_NE(saved[0].find(SavedLine("DEAD.VXN")), std::string::npos);
    EXPECT_NE(saved[1].find(SavedLine("DEAD1.VXN")), std::string::npos);
}

// The program runs as a user who may not write the letter directory (mode
// 0555) but owns a home directory.
TEST_F(Rescue, ALetterDirectoryThatMayNotBeWrittenSendsTheLetterHome) {
    tree.SetMode("run", 0555);
    tree.GiveTo("home", testing::RunAs::Unprivileged);
    Launch launch = LaunchAs(testing::RunAs::Unprivileged, LaunchHere());
    PtyTerminal t(launch);
    ChooseLetterAndDate(t);
    Shows(t, 4, "Please make your selection from below:");
    t.SendSignal(SIGTERM);
    int status = t.WaitForExit();

    EXPECT_TRUE(KilledBy(status, SIGTERM)) << "status " << status;
    EXPECT_EQ(Added(), Files{});
    EXPECT_EQ(ReadWholeFile(Home() / "DEAD.VXN"), kHeading + kBody);
    EXPECT_NE(t.Output().find("Letter so far saved in " + (Home() / "DEAD.VXN").string()),
              std::string::npos)
        << t.Output();
}

// Past a file-size limit a write fails as on a full disk, in the letter
// directory and at home alike: the user is told, and nothing is left behind.
TEST_F(Rescue, AFileSizeLimitLeavesNoPartOfTheLetterAndSaysWhy) {
    PtyTerminal t(UnderLimit(LaunchHere(), "--fsize=256"));
    ChooseLetterAndDate(t);
    AddressTheLetter(t);
    WriteTwoParagraphsAndStartTheThird(t);
    t.SendSignal(SIGTERM);
    int status = t.WaitForExit();

    EXPECT_TRUE(KilledBy(status, SIGTERM)) << "status " << status << "\n" << t.Dump();
    ExpectTerminalGivenBack(t);
    EXPECT_EQ(Added(), Files{});
    EXPECT_TRUE(fs::is_empty(Home()));
    EXPECT_NE(t.Output().find("Letter so far could not be saved: Disk full (DEAD.VXN)"),
              std::string::npos)
        << t.Output();
}

// How long the test waits for the signal in the program's queue.
bool WaitForPendingSignal(pid_t program, int signal) {
    return WaitForState([&] {
        std::ifstream status("/proc/" + std::to_string(program) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("ShdPnd:") || line.starts_with("SigPnd:")) {
                unsigned long long pending = std::stoull(line.substr(7), nullptr, 16);
                if ((pending & (1ULL << (signal - 1))) != 0) {
                    return true;
                }
            }
        }
        return false;
    });
}

struct SecondSignalCase {
    const char* name;
    long heldCall;        // what the save is doing when the second signal comes
    bool typed;           // Ctrl-C at the terminal, else SIGINT sent by kill
    bool afterTheWindow;  // the stop's first seconds, when signals are one stop, are over
    int endedBy;
    Files saved;
    std::string line;
};

void PrintTo(const SecondSignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SecondSignal : public Rescue, public ::testing::WithParamInterface<SecondSignalCase> {};

// Signals that come together are one stop: the letter so far is saved and
// said, and the program ends by the first. Only Ctrl-C typed once the stop is
// a few seconds old ends the saving at once; what was begun is finished then:
// a file that holds the whole letter gets its name, one still being written
// is removed, and the line says which.
TEST_P(SecondSignal, DuringTheSaveIsOneStopUnlessTypedLate) {
    const SecondSignalCase& c = GetParam();
    if (std::string why = SyscallHold::WhyNoHold(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    PtyTerminal t(LaunchHere());
    ChooseLetterAndDate(t);
    Shows(t, 4, "Please make your selection from below:");
    SyscallHold hold(t.Pid());
    auto firstSignal = std::chrono::steady_clock::now();
    t.SendSignal(SIGTERM);
    ASSERT_TRUE(hold.HoldAt(c.heldCall, [&](const std::string& path) {
        return IsStagedFileIn(Run().string(), path);
    })) << "the save never reached the call";
    if (c.afterTheWindow) {
        // The one stop's seconds pass while the save is held.
        std::this_thread::sleep_until(firstSignal + kOneStop + std::chrono::milliseconds(100));
    }
    if (c.typed) {
        t.Type("\x03");
    } else {
        t.SendSignal(SIGINT);
    }
    ASSERT_TRUE(WaitForPendingSignal(t.Pid(), SIGINT));
    hold.Release();
    int status = t.WaitForExit();

    EXPECT_TRUE(KilledBy(status, c.endedBy)) << "status " << status;
    ExpectTerminalGivenBack(t);
    EXPECT_EQ(Added(), c.saved) << "no hidden temporary file is left";
    EXPECT_EQ(CountOf(t.Output(), "Letter so far"), 1u) << t.Output();
    EXPECT_NE(t.Output().find(c.line), std::string::npos) << t.Output();
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSignal,
                         ::testing::Values(
                             SecondSignalCase{
                                 "TypedLateWhileTheLetterIsWritten",
                                 SYS_write,
                                 true,
                                 true,
                                 SIGINT,
                                 {},
                                 "Letter so far could not be saved: ended by a second signal"},
                             SecondSignalCase{"TypedLateWhileItIsSyncedToDisk",
                                              SYS_fsync,
                                              true,
                                              true,
                                              SIGINT,
                                              {{"DEAD.VXN", kHeading + kBody}},
                                              "Letter so far saved in "},
                             SecondSignalCase{"TypedAtOnceWhileTheLetterIsWritten",
                                              SYS_write,
                                              true,
                                              false,
                                              SIGTERM,
                                              {{"DEAD.VXN", kHeading + kBody}},
                                              "Letter so far saved in "},
                             SecondSignalCase{"SentLateByKillWhileTheLetterIsWritten",
                                              SYS_write,
                                              false,
                                              true,
                                              SIGTERM,
                                              {{"DEAD.VXN", kHeading + kBody}},
                                              "Letter so far saved in "}),
                         testing::ByCaseName());

// What a signal from outside does to a run.
enum class Ending {
    Stop,     // like Ctrl-C: the letter so far saved, then the signal's own end
    Crash,    // the terminal restored and the signal's own end, nothing saved
    Ignored,  // the run goes on
};

struct SignalCase {
    const char* name;
    int signal;
    Ending ending;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalAtAParagraph : public Rescue, public ::testing::WithParamInterface<SignalCase> {};

const std::string kFirstParagraphSoFar = kHeading + kSenderBlock + kCompanyBlock + kAttention +
                                         kBody + "         My complaint is about the bi\r\n\r\n";

// Every signal whose default would end the process, sent in the first
// paragraph: the terminal always comes back as it was and the process ends by
// that signal (a stop saves first); the ignored ones leave the run going.
TEST_P(SignalAtAParagraph, EndsAsItsKindSaysWithTheTerminalRestored) {
    const SignalCase& c = GetParam();
    // A crash would leave a core file in the letter directory.
    PtyTerminal t(UnderLimit(LaunchHere(), "--core=0"));
    ChooseLetterAndDate(t);
    AddressTheLetter(t);
    Shows(t, 4, "My complaint is about");
    t.Type("the bi");
    Shows(t, 6, "the bi");
    t.SendSignal(c.signal);

    int endingSignal = c.signal;
    std::string saved = kFirstParagraphSoFar;
    if (c.ending == Ending::Ignored) {
        t.Type("ll");
        Shows(t, 6, "the bill");
        endingSignal = SIGTERM;
        saved = kHeading + kSenderBlock + kCompanyBlock + kAttention + kBody +
                "         My complaint is about the bill\r\n\r\n";
        t.SendSignal(SIGTERM);
    }
    int status = t.WaitForExit();

    EXPECT_TRUE(KilledBy(status, endingSignal)) << "status " << status << "\n" << t.Dump();
    ExpectTerminalGivenBack(t);
    if (c.ending == Ending::Crash) {
        EXPECT_EQ(Added(), Files{}) << "nothing is saved from a process that crashed";
    } else {
        EXPECT_EQ(Added(), (Files{{"DEAD.VXN", saved}}));
        EXPECT_NE(t.Output().find(SavedLine("DEAD.VXN")), std::string::npos) << t.Output();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EverySignal, SignalAtAParagraph,
    ::testing::Values(
        SignalCase{"Sighup", SIGHUP, Ending::Stop}, SignalCase{"Sigint", SIGINT, Ending::Stop},
        SignalCase{"Sigquit", SIGQUIT, Ending::Stop}, SignalCase{"Sigterm", SIGTERM, Ending::Stop},
        SignalCase{"Sigusr1", SIGUSR1, Ending::Stop}, SignalCase{"Sigusr2", SIGUSR2, Ending::Stop},
        SignalCase{"Sigalrm", SIGALRM, Ending::Stop},
        SignalCase{"Sigvtalrm", SIGVTALRM, Ending::Stop},
        SignalCase{"Sigprof", SIGPROF, Ending::Stop}, SignalCase{"Sigxcpu", SIGXCPU, Ending::Stop},
        SignalCase{"Sigio", SIGIO, Ending::Stop}, SignalCase{"Sigpwr", SIGPWR, Ending::Stop},
        SignalCase{"Sigstkflt", SIGSTKFLT, Ending::Stop},
        SignalCase{"Sigrtmin", SIGRTMIN, Ending::Stop},
        SignalCase{"Sigrtmax", SIGRTMAX, Ending::Stop},
        SignalCase{"Sigsegv", SIGSEGV, Ending::Crash}, SignalCase{"Sigbus", SIGBUS, Ending::Crash},
        SignalCase{"Sigfpe", SIGFPE, Ending::Crash}, SignalCase{"Sigabrt", SIGABRT, Ending::Crash},
        SignalCase{"Sigill", SIGILL, Ending::Crash}, SignalCase{"Sigtrap", SIGTRAP, Ending::Crash},
        SignalCase{"Sigsys", SIGSYS, Ending::Crash},
        SignalCase{"Sigxfsz", SIGXFSZ, Ending::Ignored},
        SignalCase{"Sigpipe", SIGPIPE, Ending::Ignored}),
    testing::ByCaseName());

// The four paragraphs, each one word, then the letter goes to the destination.
void WriteTheParagraphs(PtyTerminal& t) {
    for (const char* prompt :
         {"My complaint is about", "I don't like", "The facts are", "This is what I want done."}) {
        Shows(t, 4, prompt);
        t.Type("x");
        t.Type(Keys::F10);
    }
}

const std::string kWholeLetter =
    kHeading + kSenderBlock + kCompanyBlock + kAttention + kBody +
    "         My complaint is about x\r\n\r\n         I don't like x\r\n\r\n"
    "         The facts are x\r\n\r\n         This is what I want done.  x\r\n\r\n\r\n"
    "     Sincerely,\r\n\r\n\r\n\r\n     Ann Smith\r\n";

// END with a letter that was only shown on the screen keeps it whole, as a
// rescued letter is kept, says so once the terminal is restored, and ends
// normally; in a terminal without an alternate screen that line stands alone
// at the top of the blank terminal.
TEST_F(Rescue, EndAfterTheScreenOnlyKeepsTheWholeLetterAndSaysSo) {
    Launch launch = LaunchHere();
    launch.alternateScreen = false;
    PtyTerminal t(launch);
    ChooseLetterAndDate(t, "con");
    AddressTheLetter(t);
    WriteTheParagraphs(t);
    for (int page = 0; page < 2; ++page) {
        Shows(t, 25, "Press any key to continue...");
        t.Type("\r");
    }
    Shows(t, 19, "Create A New Letter File");
    t.Type("end\r");
    int status = t.WaitForExit();

    EXPECT_TRUE(ExitedWith(status, 0)) << "status " << status;
    EXPECT_EQ(Added(), (Files{{"DEAD.VXN", kWholeLetter}}));
    std::string line = "Letter saved in " + (Run() / "DEAD.VXN").string();
    EXPECT_EQ(t.Dump(), line + "\n" + std::string(24, '\n')) << t.Dump();
}

TEST_F(Rescue, EndAfterALetterFileKeepsNothingMore) {
    PtyTerminal t(LaunchHere());
    ChooseLetterAndDate(t, "smith");
    AddressTheLetter(t);
    WriteTheParagraphs(t);
    Shows(t, 4, "Data file is SMITH.VXN");
    Shows(t, 25, "Press any key to continue...");
    t.Type("\r");
    Shows(t, 19, "Create A New Letter File");
    t.Type("con\r");
    for (int page = 0; page < 2; ++page) {
        Shows(t, 25, "Press any key to continue...");
        t.Type("\r");
    }
    Shows(t, 19, "Create A New Letter File");
    t.Type("end\r");

    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
    EXPECT_EQ(Added(), (Files{{"SMITH.VXN", kWholeLetter}}));
    EXPECT_EQ(t.Output().find("Letter saved"), std::string::npos);
}

}  // namespace
}  // namespace vexaline::e2e
