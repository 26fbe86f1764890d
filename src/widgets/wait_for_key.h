// "Press any key to continue..." on the bottom rows, then a clear.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Waits for one key (a paste is none); ends with colour 11 on 5, border 1, the text window
// cleared and the cursor hidden.
void WaitForKey(Console& console);

}  // namespace vexaline
