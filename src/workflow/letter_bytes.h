// The letter as it leaves the program: its lines in order, each ended by
// CR LF, in UTF-8, with no header and no trailer.
#pragma once

#include <string>
#include <vector>

#include "workflow/letter_state.h"

namespace vexaline {

inline constexpr char kFormFeed = '\f';

std::string LetterFileBytes(const std::vector<Text>& lines);
// The letter as composed: lines 1 to OutputLineCount of LetterOutput.
std::string LetterFileBytes(const LetterState& state);

// For the printer: the same lines, then a form feed with no line end after it.
std::string PrinterBytes(const LetterState& state);

}  // namespace vexaline
