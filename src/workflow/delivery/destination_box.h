// The box of next destinations that follows every delivery.
#pragma once

#include "platform/platform.h"

namespace vexaline {

// Draws the box from row 5, column 22, in the destination box's colours; the
// cursor is left below it, visible.
void ShowDestinationBox(Platform& platform);

}  // namespace vexaline
