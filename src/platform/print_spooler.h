// The printer: the system's print spooler, `lp`, found on PATH and started
// without a shell, with the letter on its standard input.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/stop_request.h"

namespace vexaline {

// How long the spooler may take before it is given up.
inline constexpr std::chrono::milliseconds kSpoolerTimeout{30'000};

// Runs `lp -s -t title` and gives it the bytes. Its output never reaches the
// screen, and is read only until the spooler itself ends (not a child it
// leaves behind). When it cannot be started, takes not all the bytes or ends
// with a non-zero status, the PlatformError "Device fault" carries its error
// text as the code place; one still running after timeout is ended with its
// whole process group, "Device timeout". A stop signal that comes while it
// runs ends the wait at once with StopRequest; a job that has the whole letter
// goes on printing.
void SendToPrintSpooler(std::string_view bytes, const std::string& title,
                        const StopSignalSource& stop = {},
                        std::chrono::milliseconds timeout = kSpoolerTimeout);

}  // namespace vexaline
