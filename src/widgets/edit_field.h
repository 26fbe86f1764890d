// The one-line field editor that every typed entry rests on.
#pragma once

#include <functional>
#include <vector>

#include "platform/platform.h"

namespace vexaline {

// A caller with more fields or lines below the field takes a paste that the
// field alone cannot (more than one line, or a line that does not fit at the
// cursor): given the working copy (as wide as the field), the cursor's
// position in it (from 1) and the paste's lines, it says whether the paste
// fits where it lands. If it does, the edit ends with Key::Paste, the text
// as it was, and the caller puts the paste in.
using PasteBeyondField =
    std::function<bool(const Text& working, int position, const std::vector<Text>& lines)>;

// Edits text in the field from firstColumn to lastColumn on the cursor's row,
// starting at the cursor's column, in the colours the caller set. Returns the
// key that ended the edit; text comes back edited, trailing blanks removed.
// A paste of one line goes in at the cursor as insert-mode typing would put
// it; a paste that does not fit there, nor below it (beyond), is refused
// whole with the bell. A paste never ends the edit otherwise. A typed
// character that is lost (typed again at the last position, or pushing a
// character out of a full field in insert mode) sounds the bell.
// The text is edited in place: from the call on it holds the field as it
// stands, trailing blanks removed, so a stop request finds it as typed so
// far, a paste included.
KeyCode EditField(Platform& platform, Text& text, int firstColumn, int lastColumn,
                  const PasteBeyondField& beyond = {});

// A field the editor has left, shown again: its text in running-text colours
// from firstColumn, blanks to the end of its width.
void ShowLeftField(TextScreen& screen, int row, int firstColumn, int width, const Text& text);

}  // namespace vexaline
