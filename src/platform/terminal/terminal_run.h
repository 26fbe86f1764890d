// How a run on the terminal ends: normally (status 0), with the error report
// (on the screen, then on standard error once the terminal is restored,
// status 1) or by a stop signal (terminal restored, the signal raised again).
// A failure of any kind ends with the report: a PlatformError with its own
// message, running out of memory with "Out of memory", any other exception (a
// fault of the program's own) with "Illegal function call".
// Each way ends with the terminal's note when it drew with the built-in
// description (Terminal::DescriptionNote).
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminal.h"

namespace vexaline {

// Called once when the run ends by a stop signal or by a failure, before the
// terminal is restored and before the error report waits for a key; it
// saves what the run would lose. Returns the line that says so, written to
// standard error at the very end of a stop (after a failure the caller has
// it written), or "". It throws nothing.
using RescueHandler = std::function<std::string()>;

// Runs run(console) and returns the exit status; a stop signal does not
// return. A stop signal that comes after the run's last wait (while the run
// ends) still ends the program by that signal.
int RunOnTerminal(Terminal& terminal, Console& console, const std::function<void()>& run,
                  const RescueHandler& rescue);

}  // namespace vexaline
