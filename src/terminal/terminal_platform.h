// The platform on the real terminal and file system, as one bundle: the screen
// model, the terminal that shows it and reads its keys, the clock, the
// process environment and the files. The program and the terminal test probe
// run on it alike. No locale is set up: keys and the screen are UTF-8
// whatever it says, decoded, measured and upper-cased by utf8proc's tables
// (see platform/text/text.h), so loading the user's locale would cost the
// start and change nothing.
#pragma once

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files/file_system_files.h"
#include "platform/platform.h"
#include "platform/screen/text_screen.h"
#include "terminal/keys/terminal_keyboard.h"
#include "terminal/terminal.h"
#include "terminal/terminal_display.h"

namespace vexaline {

class TerminalPlatform {
  public:
    // Takes over the terminal on standard input and output (TerminalUnavailable
    // when it cannot be used).
    TerminalPlatform();
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    Platform& Bundle() { return platform_; }
    Terminal& Device() { return terminal_; }

  private:
    TextScreen screen_;
    ProcessEnvironment environment_;
    Terminal terminal_;
    SystemClock clock_;
    TerminalKeyboard keyboard_;
    TerminalDisplay display_;
    FileSystemFiles files_;
    Platform platform_;
};

}  // namespace vexaline
