#include "platform/error_report.h"

namespace vexaline {

std::string ErrorReportText(const PlatformError& error) {
    return error.Message() + " in " + "module " + kModuleName + " " + " at address " +
           error.CodePlace();
}

void ShowErrorReport(Console& console, const PlatformError& error) {
    TextScreen& screen = console.screen;
    screen.LineEnd();
    screen.WriteLine(ErrorReportText(error));
    screen.Write(kReturnToSystem);
    console.keyboard.WaitForKeyPress();
}

}  // namespace vexaline
