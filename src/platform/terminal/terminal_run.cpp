#include "platform/terminal/terminal_run.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/error_report.h"
#include "platform/platform_error.h"
#include "platform/rescue_progress.h"
#include "platform/standard_error.h"
#include "platform/stop_request.h"
#include "platform/terminal/signal_watch.h"

namespace vexaline {

namespace {

constexpr int kStatusError = 1;
// The code place of a failure the program itself caused.
constexpr const char* kProgramFault = "VEXALINE";

// After the lines this end writes itself: the note on the terminal's
// description, if any.
void PrintDescriptionNote(const Terminal& terminal) {
    if (!terminal.DescriptionNote().empty()) {
        PrintOnStandardError(terminal.DescriptionNote());
    }
}

// The rescue at most once: a stop during the error report finds it done.
class RescueOnce {
  public:
    explicit RescueOnce(const RescueHandler& rescue) : rescue_(rescue) {}
    const std::string& operator()() {
        if (!line_) {
            line_ = rescue_ ? rescue_() : std::string();
        }
        return *line_;
    }

  private:
    const RescueHandler& rescue_;
    std::optional<std::string> line_;
};

[[noreturn]] void EndOnStop(Terminal& terminal, RescueOnce& rescue, int signal) {
    const std::string& line = rescue();
    terminal.Restore();
    SayRescueOutcome(line);
    PrintDescriptionNote(terminal);
    RaiseWithDefaultAction(signal);
}

int EndWithReport(Terminal& terminal, Console& console, RescueOnce& rescue,
                  const PlatformError& error) {
    rescue();  // before the report, which waits for a key
    ShowErrorReport(console, error);
    terminal.Restore();
    PrintOnStandardError(ErrorReportText(error));
    PrintDescriptionNote(terminal);
    return kStatusError;
}

}  // namespace

int RunOnTerminal(Terminal& terminal, Console& console, const std::function<void()>& run,
                  const RescueHandler& rescue) {
    RescueOnce rescueOnce(rescue);
    try {
        try {
            run();
        } catch (const PlatformError& error) {
            return EndWithReport(terminal, console, rescueOnce, error);
        } catch (const std::bad_alloc&) {
            // The rescue comes first: it gives back the memory put aside for it.
            rescueOnce();
            return EndWithReport(terminal, console, rescueOnce,
                                 PlatformError(ErrorMessage::OutOfMemory, kProgramFault));
        } catch (const std::exception& error) {
            rescueOnce();
            return EndWithReport(terminal, console, rescueOnce,
                                 PlatformError(ErrorMessage::IllegalFunctionCall, error.what()));
        }
    } catch (const StopRequest& stop) {
        EndOnStop(terminal, rescueOnce, stop.signal);
    }
    if (int signal = terminal.TakeStopSignal(); signal != 0) {
        EndOnStop(terminal, rescueOnce, signal);
    }
    // The run's last screen is shown before the terminal is given back, so a
    // terminal that keeps what it shows (no alternate screen) is left with it.
    terminal.PresentLastScreen();
    terminal.Restore();
    PrintDescriptionNote(terminal);
    return 0;
}

}  // namespace vexaline
