// The one-line field editor that every typed entry rests on.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Edits text in the field from firstColumn to lastColumn on the cursor's row,
// starting at the cursor's column, in the colours the caller set. Returns the
// key that ended the edit; text comes back edited, trailing blanks removed.
// The text is edited in place: from the call on it holds the field as it
// stands, trailing blanks removed, so a stop request finds it as typed so far.
KeyCode EditField(Console& console, Text& text, int firstColumn, int lastColumn);

}  // namespace vexaline
