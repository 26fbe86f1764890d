#include "platform/terminal/terminal_run.h"

#include <cstdio>
#include <string>

#include "platform/error_report.h"
#include "platform/platform_error.h"
#include "platform/stop_request.h"
#include "platform/terminal/signal_watch.h"

namespace vexaline {

namespace {

constexpr int kStatusError = 1;

// stdio, not iostreams, whose static set-up would cost every run memory.
void PrintLine(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

[[noreturn]] void EndOnStop(Terminal& terminal, const StopHandler& onStop, int signal) {
    std::string line = onStop ? onStop(signal) : std::string{};
    terminal.Restore();
    if (!line.empty()) {
        PrintLine(line);
    }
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
            PrintLine(ErrorReportText(error));
            return kStatusError;
        }
    } catch (const StopRequest& stop) {
        EndOnStop(terminal, onStop, stop.signal);
    }
    terminal.Restore();
    return 0;
}

}  // namespace vexaline
