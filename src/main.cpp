// The program's entry: the command line, then the letter's run on the terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "copy_samples_hint.h"
#include "platform/console.h"
#include "platform/emergency_reserve.h"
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
constexpr int kStatusError = 1;
constexpr const char* kNoTerminal = "vexaline: needs a terminal on standard input and output";
constexpr const char* kCannotWrite = "vexaline: cannot write to standard output: ";
constexpr const char* kOutOfMemory = "vexaline: out of memory";

// What a run cut short has saved of the letter: at most one rescue file, and
// the line that names it on standard error.
struct Rescue {
    bool done = false;
    std::string line;
};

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

int RunLetter(EmergencyReserve& reserve) {
    TerminalConsole platform;
    // A typed interrupt while the letter so far is saved finishes the save
    // as far as it came and says where the letter is.
    SignalWatch::SetLastWords(FinishRescueFromSignalHandler);
    Console& console = platform.Bundle();
    const Environment& environment = console.environment;
    LetterState state;
    Rescue rescue;
    // Cut short by a stop or by any failure: the letter so far, saved before
    // the error report, which waits for a key; a stop signal during that wait
    // finds it saved already.
    auto saveLetterSoFar = [&] {
        if (!rescue.done) {
            rescue.done = true;
            reserve.Release();  // whatever the run has used up, the save has room
            rescue.line = SaveLetterSoFar(state, environment);
        }
        return rescue.line;
    };
    std::optional<PlatformError> failure;  // the report's, for the hint after it
    auto runLetter = [&] {
        try {
            RunLetterWorkflow(console, state);
        } catch (const PlatformError& error) {
            failure = error;
            throw;
        }
        // Ended with END, and no file holds the letter: it is kept all the same.
        rescue.done = true;
        rescue.line = SaveUnfiledLetter(state, environment);
    };
    int status = RunOnTerminal(platform.Device(), console, runLetter, saveLetterSoFar);
    SayRescueOutcome(rescue.line);  // after the report
    if (std::string hint = failure ? SamplesHintAfter(*failure) : ""; !hint.empty()) {
        PrintOnStandardError(hint);
    }
    return status;
}

// --help and --version: a text that cannot be written (a full disk, a closed
// output) is a failure, not a success.
int PrintOnStandardOutput(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        PrintOnStandardError(std::string(kCannotWrite) + std::strerror(errno));
        return kStatusUsage;
    }
    return 0;
}

}  // namespace
}  // namespace vexaline

int main(int argc, char** argv) {
    using namespace vexaline;
    CommandLine commandLine = ParseCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
            return PrintOnStandardOutput(HelpText(RunningSampleDataDirectory()));
        case CommandLine::Action::ShowVersion:
            return PrintOnStandardOutput(VersionText());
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
    EmergencyReserve reserve;
    if (!reserve.HasDescriptors()) {
        PrintOnStandardError("vexaline: too many open files: it needs " +
                             std::to_string(DescriptorsNeeded()) +
                             " file descriptors besides standard input, output and error");
        return kStatusUsage;
    }
    try {
        return RunLetter(reserve);
    } catch (const TerminalUnavailable& error) {
        PrintOnStandardError(std::string("vexaline: ") + error.what());
        return kStatusUsage;
    } catch (const std::bad_alloc&) {
        PrintOnStandardError(kOutOfMemory);  // before the terminal was taken over
        return kStatusError;
    } catch (const std::exception& error) {
        PrintOnStandardError(std::string("vexaline: ") + error.what());
        return kStatusError;
    }
}
