// A paste as the field editor takes it: lines of one-cell characters, and
// the first of them put into a field at the cursor.
#pragma once

#include <optional>
#include <vector>

#include "platform/text.h"

namespace vexaline {

// The lines of a paste's text (see PastedText): split at its line breaks,
// where a break at the very end starts no line of its own, and each mark
// composed with the character before it into the one cell they take (e and
// U+0301 give é). Nothing when a character would not take exactly one cell
// (a wide one, a mark that joins nothing): typed, it would be refused, so
// the paste is refused whole.
std::optional<std::vector<Text>> PastedLines(const Text& pasted);

struct FieldAfterPaste {
    Text working;  // the field's working copy, as wide as before
    int position;  // where the cursor goes on: after the line, at most the last position
};

// The working copy of a field with a line put in at a position (from 1) as
// insert-mode typing would put it; nothing when that would push anything but
// blanks out at the field's end: the line does not fit there.
std::optional<FieldAfterPaste> InsertedLine(const Text& working, int position, const Text& line);

}  // namespace vexaline
