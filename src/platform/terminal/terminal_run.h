// How a run on the terminal ends: normally (status 0), with the error report
// (on the screen, then on standard error once the terminal is restored,
// status 1) or by a stop signal (terminal restored, the signal raised again).
// Each way ends with the terminal's note when it drew with the built-in
// description (Terminal::DescriptionNote).
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminal.h"

namespace vexaline {

// Called when a stop signal ends the run, before the terminal is restored.
// Returns a line to write to standard error afterwards, or nothing.
using StopHandler = std::function<std::string(int signal)>;

// Runs run(console) and returns the exit status; a stop signal does not return.
int RunOnTerminal(Terminal& terminal, Console& console, const std::function<void()>& run,
                  const StopHandler& onStop);

}  // namespace vexaline
