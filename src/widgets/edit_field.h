// The one-line field editor that every typed entry rests on.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Edits text in the field from firstColumn to lastColumn on the cursor's row,
// starting at the cursor's column, in the colours the caller set. Returns the
// key that ended the edit; text comes back edited, trailing blanks removed.
// A stop request leaves the text as typed so far (trailing blanks removed)
// and passes on.
KeyCode EditField(Console& console, Text& text, int firstColumn, int lastColumn);

}  // namespace vexaline
