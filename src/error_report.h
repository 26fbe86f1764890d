// The error report that ends the program when a platform operation fails.
#pragma once

#include <string>

#include "platform/errors/platform_error.h"
#include "platform/platform.h"

namespace vexaline {

inline constexpr const char* kModuleName = "VEXALIN";
inline constexpr const char* kReturnToSystem = "Hit any key to return to system";

// "File not found in module VEXALIN  at address LETTERS:1"
std::string ErrorReportText(const PlatformError& error);

// Draws the report at the cursor (a line end, the report and a line end, then
// "Hit any key to return to system") and waits for a key.
void ShowErrorReport(Platform& platform, const PlatformError& error);

}  // namespace vexaline
