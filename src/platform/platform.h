// The platform bundle that every screen receives by reference. The program
// builds it from the terminal and the file system, tests from fakes.
#pragma once

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files/files.h"
#include "platform/keys/keyboard.h"
#include "platform/screen/display.h"
#include "platform/screen/text_screen.h"

namespace vexaline {

struct Platform {
    TextScreen& screen;
    Keyboard& keyboard;
    Clock& clock;
    Environment& environment;
    Files& files;
    Display& display;
};

}  // namespace vexaline
