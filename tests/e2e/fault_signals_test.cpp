// Stop signals wherever the program waits: at the first destination's field,
// in the LETTERS menu, and during a delivery (the screen's page waiting for a
// key, a slow print spooler). The terminal comes back as it was, the process
// ends by the signal, and no temporary file or part of a letter is left.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "fault_session.h"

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

}  // namespace
}  // namespace vexaline::e2e
