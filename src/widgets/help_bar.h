// The key-help bar on rows 24 and 25.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Draws the help bar of a mode (1 to 5 and 7 have a message on row 24);
// leaves colour 11 on 5 in force and the cursor hidden.
void ShowHelpBar(Console& console, int mode);

// Blanks rows 24 and 25 in the colours in force and hides the cursor; the
// help bar and "Press any key to continue..." start from it.
void BlankBottomRows(TextScreen& screen);

}  // namespace vexaline
