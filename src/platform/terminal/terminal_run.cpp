#include "platform/terminal/terminal_run.h"

#include <string>

#include "platform/error_report.h"
#include "platform/platform_error.h"
#include "platform/standard_error.h"
#include "platform/stop_request.h"
#include "platform/terminal/signal_watch.h"

namespace vexaline {

namespace {

constexpr int kStatusError = 1;

// After the lines this end writes itself: the note on the terminal's
// description, if any.
void PrintDescriptionNote(const Terminal& terminal) {
    if (!terminal.DescriptionNote().empty()) {
        PrintOnStandardError(terminal.DescriptionNote());
    }
}

[[noreturn]] void EndOnStop(Terminal& terminal, const StopHandler& onStop, int signal) {
    std::string line = onStop ? onStop(signal) : std::string{};
    terminal.Restore();
    if (!line.empty()) {
        PrintOnStandardError(line);
    }
    PrintDescriptionNote(terminal);
    RaiseWithDefaultAction(signal);
}

}  // namespace

int RunOnTerminal(Terminal& terminal, Console& console, const std::function<void()>& run,
                  const StopHandler& onStop) {
    try {
        try {
            run();
        } catch (const PlatformError& error) {
            ShowErrorReport(console, error);
            terminal.Restore();
            PrintOnStandardError(ErrorReportText(error));
            PrintDescriptionNote(terminal);
            return kStatusError;
        }
    } catch (const StopRequest& stop) {
        EndOnStop(terminal, onStop, stop.signal);
    }
    // The run's last screen is shown before the terminal is given back, so a
    // terminal that keeps what it shows (no alternate screen) is left with it.
    terminal.PresentLastScreen();
    terminal.Restore();
    PrintDescriptionNote(terminal);
    return 0;
}

}  // namespace vexaline
