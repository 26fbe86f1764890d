// The platform bundle that every screen receives by reference. The program
// builds it from the terminal and the file system, tests from fakes.
#pragma once

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace vexaline {

struct Console {
    TextScreen& screen;
    Keyboard& keyboard;
    Clock& clock;
    Environment& environment;
    Files& files;
    Display& display;
};

}  // namespace vexaline
