// The two introductory pages.
#pragma once

#include "platform/platform.h"

namespace vexaline {

// Draws the title bar on rows 1 and 2, sets the text window to rows 3 to 24
// and explains the program, FROM_WHO and the destinations; returns at once,
// with the cursor on row 20 for the destination prompt.
void ShowFirstInfoScreen(Platform& platform);

// Explains LETTERS and its three form letters below the title bar, then waits
// for a key.
void ShowSecondInfoScreen(Platform& platform);

}  // namespace vexaline
