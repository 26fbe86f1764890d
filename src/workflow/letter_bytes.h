// The letter as it leaves the program: lines 1 to OutputLineCount of
// LetterOutput, each ended by CR LF, in UTF-8, with no header and no trailer.
#pragma once

#include <string>

#include "workflow/letter_state.h"

namespace vexaline {

inline constexpr char kFormFeed = '\f';

std::string LetterFileBytes(const LetterState& state);

// For the printer: the same lines, then a form feed with no line end after it.
std::string PrinterBytes(const LetterState& state);

}  // namespace vexaline
