#include "platform/error_report.h"

namespace vexaline {

std::string ErrorReportText(const PlatformError& error) {
    // The module name is followed by a blank of its own before " at address ".
    std::string text = error.Message();
    text.append(" in ").append("module ").append(kModuleName).append(" ");
    text.append(" at address ").append(error.CodePlace());
    return text;
}

void ShowErrorReport(Console& console, const PlatformError& error) {
    TextScreen& screen = console.screen;
    screen.LineEnd();
    screen.WriteLine(ErrorReportText(error));
    screen.Write(kReturnToSystem);
    WaitForKeyPressNotPaste(console.keyboard);
}

}  // namespace vexaline
