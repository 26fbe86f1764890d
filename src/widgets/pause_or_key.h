// A short pause that a key cuts short.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Returns at the first key or when the seconds are over; draws nothing. A
// character or a paste that ends the pause is left to be the first key of
// the entry after it (the user has begun to type it); any other key is used up.
void PauseOrKey(Console& console, float seconds);

}  // namespace vexaline
