// The letter so far: what the assembly makes of the run's state at the moment
// the program is stopped, so that a closed terminal never costs the user the
// words already typed.
#pragma once

#include <optional>
#include <string>

#include "workflow/letter_state.h"

namespace vexaline {

// A copy of state whose LetterOutput and OutputLineCount hold the letter as it
// stands: the parts already assembled, then the part being filled (the form or
// the attention entry at hand), the body, and the paragraph being written. No
// closing until the letter is complete. The state itself is left as it is.
LetterState LetterSoFar(const LetterState& state);

// The letter so far in the letter file's format; nothing when there is nothing
// to keep: nothing typed or chosen yet, the run over, or the complete letter
// already written to a file.
std::optional<std::string> LetterSoFarBytes(const LetterState& state);

}  // namespace vexaline
