// Stop signals wherever the program waits: at the first destination's field,
// in the LETTERS menu, and during a delivery (the screen's page waiting for a
// key, a slow print spooler). The terminal comes back as it was, the process
// ends by the signal, and no temporary file or part of a letter is left.
#include <sys/syscall.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "fault_session.h"
#include "syscall_hold.h"

namespace vexaline::e2e {
namespace {

// Where the run is when the signal comes.
enum class Place { Field, Menu, ScreenPage, Printing };

struct SignalCase {
    int signal;
    Place place;
};

std::string NameOf(const SignalCase& c) {
    const char* places[] = {"AtTheField", "InTheMenu", "WhileTheScreenPageWaits",
                            "WhileTheSpoolerPrints"};
    const char* signal = c.signal == SIGHUP ? "Sighup" : c.signal == SIGTERM ? "Sigterm" : "Sigint";
    return std::string(signal) + places[static_cast<int>(c.place)];
}

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << NameOf(c);
}

// A spooler that takes the letter, says so with a file, and then takes its
// time: it finishes only when the test lets it.
constexpr const char* kSlowSpooler =
    "#!/bin/sh\n"
    "cat > \"$FAULT_DIRECTORY/printed\"\n"
    ": > \"$FAULT_DIRECTORY/spooler-busy\"\n"
    "while [ ! -e \"$FAULT_DIRECTORY/spooler-may-end\" ]; do sleep 0.05; done\n"
    ": > \"$FAULT_DIRECTORY/spooler-ended\"\n";

class StopSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignals, RestoreTheTerminalAndLeaveNoPartOfALetter) {
    const SignalCase& c = GetParam();
    FaultDirectory directory;
    Launch launch = ProgramIn(directory);
    if (c.place == Place::Printing) {
        directory.MakeDirectory("bin");
        directory.WriteFile("bin/lp", kSlowSpooler, 0755);
        launch.environment["PATH"] = directory.PathOf("bin") + ":/usr/bin:/bin";
        launch.environment["FAULT_DIRECTORY"] = directory.Root();
    }
    const std::set<std::string> initial = directory.Names();
    std::set<std::string> before = initial;
    before.insert({"printed", "spooler-busy", "spooler-may-end", "spooler-ended"});
    PtyTerminal t(launch);

    switch (c.place) {
        case Place::Field:
            ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
            t.Type("half");
            ASSERT_TRUE(t.WaitForText(22, 36, "half")) << t.Dump();
            break;
        case Place::Menu:
            ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
            t.Type("smith\r");
            ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Plain Statement."}); }));
            t.Type(" ");
            ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Your Selection:"}); }))
                << t.Dump();
            break;
        case Place::ScreenPage:
            ASSERT_NO_FATAL_FAILURE(ComposeLetter(t, "con"));
            ASSERT_TRUE(t.WaitUntil([&] {
                return ScreenShows(t, {"Complaint Letter Of", "Press any key to continue..."});
            })) << t.Dump();
            break;
        case Place::Printing:
            ASSERT_NO_FATAL_FAILURE(ComposeLetter(t, "prn"));
            ASSERT_TRUE(t.WaitUntil([&] {
                return std::filesystem::exists(directory.PathOf("spooler-busy"));
            })) << t.Dump();
            break;
    }
    t.SendSignal(c.signal);

    int status = t.WaitForExit();
    EXPECT_TRUE(KilledBy(status, c.signal)) << "status " << status << "\n" << t.Dump();
    ExpectTerminalGivenBack(t);
    ExpectOnlyFilesAndWholeRescue(directory, before);
    if (c.place == Place::Printing) {
        // The job had the whole letter and is not cut short by the program's end.
        std::string printed = directory.ReadFile("printed");
        EXPECT_TRUE(printed.starts_with("     Complaint Letter Of") &&
                    printed.ends_with("     Ann Smith\r\n\f"))
            << printed;
        directory.WriteFile("spooler-may-end", "");
        EXPECT_TRUE(WaitForFile(directory.PathOf("spooler-ended")));
    }
    if (c.place == Place::Field) {
        EXPECT_EQ(directory.Names(), initial) << "nothing is saved before a letter is begun";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopSignals,
    ::testing::Values(SignalCase{SIGHUP, Place::Field}, SignalCase{SIGTERM, Place::Field},
                      SignalCase{SIGINT, Place::Field}, SignalCase{SIGHUP, Place::Menu},
                      SignalCase{SIGTERM, Place::Menu}, SignalCase{SIGINT, Place::Menu},
                      SignalCase{SIGHUP, Place::ScreenPage}, SignalCase{SIGTERM, Place::ScreenPage},
                      SignalCase{SIGINT, Place::ScreenPage}, SignalCase{SIGTERM, Place::Printing}),
    [](const auto& caseInfo) { return NameOf(caseInfo.param); });

// The stop signals of the pairs: those a terminal, a shell or a shutdown
// sends, the two a user types, and one of each other kind (every signal
// whose default ends the process is handled as one of these).
std::vector<std::pair<int, std::string>> PairedSignals() {
    return {{SIGHUP, "Sighup"},   {SIGINT, "Sigint"},   {SIGQUIT, "Sigquit"},
            {SIGTERM, "Sigterm"}, {SIGUSR1, "Sigusr1"}, {SIGRTMIN, "Sigrtmin"}};
}

struct SignalPair {
    int first;
    int second;
    std::string name;
};

std::vector<SignalPair> EveryPair() {
    std::vector<SignalPair> pairs;
    for (const auto& [first, firstName] : PairedSignals()) {
        for (const auto& [second, secondName] : PairedSignals()) {
            pairs.push_back({first, second, firstName + "Then" + secondName});
        }
    }
    return pairs;
}

void PrintTo(const SignalPair& pair, std::ostream* out) {
    *out << pair.name;
}

// Kills one after the other with the gap between them; a sleep this short
// would oversleep, so the gap is waited out on the clock.
void SendTogether(pid_t program, int first, int second, std::chrono::microseconds gap) {
    kill(program, first);
    auto until = std::chrono::steady_clock::now() + gap;
    while (std::chrono::steady_clock::now() < until) {
    }
    kill(program, second);
}

class SignalPairs : public ::testing::TestWithParam<SignalPair> {};

// Stop signals that come together, as a closing terminal, a dropped link or a
// shutdown sends them, are one stop: whether the second comes before the
// saving has begun or in its middle, the letter so far is saved, one line
// says where, and the program ends by one of the two signals.
TEST_P(SignalPairs, AreOneStopThatSavesTheLetterAndSaysWhere) {
    const SignalPair& pair = GetParam();
    const std::vector<std::pair<std::string, std::chrono::microseconds>> moments = {
        {"0 us apart", std::chrono::microseconds(0)},
        {"100 us apart", std::chrono::microseconds(100)},
        {"300 us apart", std::chrono::microseconds(300)},
        {"1 ms apart", std::chrono::microseconds(1000)},
        {"the second in the middle of the save", std::chrono::microseconds(-1)},
    };
    for (const auto& [moment, gap] : moments) {
        SCOPED_TRACE(moment);
        bool midSave = gap.count() < 0;
        if (midSave && !SyscallHold::WhyNoHold().empty()) {
            GTEST_SKIP() << "the second in the middle of the save: " << SyscallHold::WhyNoHold();
        }
        FaultDirectory directory;
        const std::set<std::string> before = directory.Names();
        // A SIGQUIT would leave a core file in the directory.
        PtyTerminal t(UnderLimit(ProgramIn(directory), "--core=0"));
        ASSERT_NO_FATAL_FAILURE(WriteUpToAParagraph(t));
        if (midSave) {
            SyscallHold hold(t.Pid());
            kill(t.Pid(), pair.first);
            ASSERT_TRUE(hold.HoldAt(SYS_write, [&](const std::string& path) {
                return IsStagedFileIn(directory.Root(), path);
            }));
            kill(t.Pid(), pair.second);
        } else {
            SendTogether(t.Pid(), pair.first, pair.second, gap);
        }
        int status = t.WaitForExit();

        // Signals pending together are delivered lowest number first: the
        // one stop is the first the program sees.
        EXPECT_TRUE(KilledBy(status, pair.first) || KilledBy(status, pair.second))
            << "status " << status << "\n"
            << t.Dump();
        ExpectTerminalGivenBack(t);
        ExpectOnlyFilesAndWholeRescue(directory, before);
        ASSERT_EQ(directory.Names().count("DEAD.VXN"), 1u) << "never lost without a word";
        EXPECT_NE(directory.ReadFile("DEAD.VXN").find("My complaint is about the bill"),
                  std::string::npos);
        EXPECT_EQ(CountOf(t.Output(), "Letter so far"), 1u) << t.Output();
        EXPECT_NE(t.Output().find("Letter so far saved in " + directory.Root() + "/DEAD.VXN"),
                  std::string::npos)
            << t.Output();
    }
}

INSTANTIATE_TEST_SUITE_P(Every, SignalPairs, ::testing::ValuesIn(EveryPair()),
                         testing::ByCaseName());

}  // namespace
}  // namespace vexaline::e2e
