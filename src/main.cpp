// The program's entry: the command line, then the letter's run on the terminal.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "copy_samples_hint.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/platform_error.h"
#include "platform/rescue_progress.h"
#include "platform/standard_error.h"
#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_run.h"
#include "program_info.h"
#include "workflow/letter_state.h"
#include "workflow/letter_workflow.h"
#include "workflow/save_letter_so_far.h"

namespace vexaline {
namespace {

constexpr int kStatusUsage = 2;
constexpr const char* kNoTerminal = "vexaline: needs a terminal on standard input and output";

// What a run cut short has saved of the letter: at most one rescue file, and
// the line that names it on standard error.
struct Rescue {
    bool done = false;
    std::string line;
};

std::string SaveOnce(Rescue& rescue, const LetterState& state, const Environment& environment) {
    if (!rescue.done) {
        rescue.done = true;
        rescue.line = SaveLetterSoFar(state, environment);
    }
    return rescue.line;
}

// After the report that a data file is missing: where they were looked for
// and how to copy the samples there. Empty after any other report.
std::string SamplesHintAfter(const PlatformError& error) {
    const std::string& place = error.CodePlace();
    if (error.Message() != ErrorMessage::FileNotFound ||
        (place != kLettersFile && place != kSendersFile)) {
        return {};
    }
    std::error_code failed;
    std::filesystem::path directory = std::filesystem::current_path(failed);
    if (failed) {
        directory = ".";
    }
    std::vector<std::string> missing;
    for (const char* name : {kLettersFile, kSendersFile}) {
        if (place == name || !std::filesystem::exists(directory / name, failed)) {
            missing.emplace_back(name);
        }
    }
    return CopySamplesHint(directory.string(), missing, RunningSampleDataDirectory());
}

int RunLetter() {
    TerminalConsole platform;
    // A second stop signal while the letter so far is saved finishes the save
    // as far as it came and says where the letter is.
    SignalWatch::SetLastWords(FinishRescueFromSignalHandler);
    Console& console = platform.Bundle();
    const Environment& environment = console.environment;
    LetterState state;
    // The letter so far is saved before the error report, which waits for a
    // key; a stop signal during that wait finds it saved already.
    Rescue rescue;
    std::optional<PlatformError> failure;
    auto runLetter = [&] {
        try {
            RunLetterWorkflow(console, state);
        } catch (const PlatformError& error) {
            failure = error;
            SaveOnce(rescue, state, environment);
            throw;
        }
        // Ended with END, and no file holds the letter: it is kept all the same.
        rescue.done = true;
        rescue.line = SaveUnfiledLetter(state, environment);
    };
    int status = RunOnTerminal(platform.Device(), console, runLetter,
                               [&](int) { return SaveOnce(rescue, state, environment); });
    if (!rescue.line.empty()) {
        PrintOnStandardError(rescue.line);  // after the report
    }
    if (std::string hint = failure ? SamplesHintAfter(*failure) : ""; !hint.empty()) {
        PrintOnStandardError(hint);
    }
    return status;
}

}  // namespace
}  // namespace vexaline

int main(int argc, char** argv) {
    using namespace vexaline;
    CommandLine commandLine = ParseCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
            std::fputs(HelpText(RunningSampleDataDirectory()).c_str(), stdout);
            return 0;
        case CommandLine::Action::ShowVersion:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Refuse:
            PrintOnStandardError(commandLine.error);
            PrintOnStandardError(kUsage);
            return kStatusUsage;
        case CommandLine::Action::RunLetter:
            break;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        PrintOnStandardError(kNoTerminal);
        return kStatusUsage;
    }
    try {
        return RunLetter();
    } catch (const TerminalUnavailable& error) {
        PrintOnStandardError(std::string("vexaline: ") + error.what());
        return kStatusUsage;
    }
}
