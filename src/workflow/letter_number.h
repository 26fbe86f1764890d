// The number of form letter 1: a two-column field over the first digit of its
// third line, whose value overwrites that line in place.
#pragma once

#include <optional>

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

inline constexpr int kNumberLine = 3;

// The line with the number written over it from its first digit on, one
// character for each of the number's, never past the line's end: the line
// keeps its length. A line without a digit stays as it is.
Text NumberedLine(const Text& line, const Text& number);

// Asks the number in its field, on the row above the cursor (the cursor
// stands on the row below the last body line shown). The number is edited in
// place: the first time it is offered as "1 ", later as left. A letter of
// fewer than three lines, or whose third line holds no digit that can carry
// a field on the screen, has no number: nothing is asked, the number stays
// nothing and Enter is returned. Otherwise returns the key that ended the edit.
KeyCode EditLetterNumber(Console& console, const TextList& letterBody, int bodyLineCount,
                         std::optional<Text>& number);

}  // namespace vexaline
