// The printer: the system's print spooler, `lp`, found on PATH and started
// without a shell, with the letter on its standard input.
#pragma once

#include <string>
#include <string_view>

#include "platform/stop_request.h"

namespace vexaline {

// Runs `lp -s -t title` and gives it the bytes. Its output never reaches the
// screen; when it cannot be started, takes not all the bytes or ends with a
// non-zero status, the PlatformError "Device fault" carries its error text
// as the code place. A stop signal that comes while it runs ends the wait at
// once with StopRequest; a job that has the whole letter goes on printing.
void SendToPrintSpooler(std::string_view bytes, const std::string& title,
                        const StopSignalSource& stop = {});

}  // namespace vexaline
