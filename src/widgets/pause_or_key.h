// A short pause that a key cuts short.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Returns at the first key (which it consumes) or when the seconds are over;
// draws nothing.
void PauseOrKey(Console& console, float seconds);

}  // namespace vexaline
