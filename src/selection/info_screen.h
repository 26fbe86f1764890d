// The two introductory pages. Page 1 draws the title bar and sets the text
// window to rows 3 to 24; every other page number shows page 2.
#pragma once

#include "platform/console.h"

namespace vexaline {

void ShowInfoScreen(Console& console, int page);

}  // namespace vexaline
