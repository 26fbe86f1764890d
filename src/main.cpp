// The program's entry: the command line, then the letter's run on the terminal.
#include <unistd.h>

#include <langinfo.h>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system_files.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_run.h"
#include "platform/text_screen.h"
#include "program_info.h"
#include "workflow/letter_state.h"
#include "workflow/letter_workflow.h"

namespace vexaline {
namespace {

constexpr int kStatusUsage = 2;
constexpr const char* kUsage = "Usage: vexaline [--help | --version]";
constexpr const char* kNoTerminal = "vexaline: needs a terminal on standard input and output";

// Keys and the screen speak UTF-8 even where the locale does not say so.
void UseUtf8Characters() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// Where the run ends on a stop signal, before the terminal is restored. The
// letter so far is in state; the line returned goes to standard error.
std::string HandleStopRequest(const LetterState& state, int signal) {
    (void)state;
    (void)signal;
    return {};
}

int RunLetter() {
    UseUtf8Characters();
    TextScreen screen;
    ProcessEnvironment environment;
    Terminal terminal(screen, environment);
    SystemClock clock;
    TerminalKeyboard keyboard(terminal, clock);
    TerminalDisplay display(terminal);
    FileSystemFiles files;
    Console console{screen, keyboard, clock, environment, files, display};
    LetterState state;
    return RunOnTerminal(
        terminal, console, [&] { RunLetterWorkflow(console, state); },
        [&](int signal) { return HandleStopRequest(state, signal); });
}

}  // namespace
}  // namespace vexaline

int main(int argc, char** argv) {
    using namespace vexaline;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << HelpText();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << VersionText();
        return 0;
    }
    if (argc != 1) {
        std::cerr << kUsage << '\n';
        return kStatusUsage;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::cerr << kNoTerminal << '\n';
        return kStatusUsage;
    }
    try {
        return RunLetter();
    } catch (const TerminalUnavailable& error) {
        std::cerr << "vexaline: " << error.what() << '\n';
        return kStatusUsage;
    }
}
