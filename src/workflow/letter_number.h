// The number of form letter 1: a two-column field over the first digit of its
// third line, whose value overwrites that line in place.
#pragma once

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

// Expects the cursor on the row below the last body line shown. A letter of
// fewer than three lines, or whose third line holds no digit that can carry a
// field on the screen, is left as it is and nothing is asked.
void EditLetterNumber(Console& console, TextList& letterBody, int bodyLineCount);

}  // namespace vexaline
