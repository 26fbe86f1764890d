// The letter so far: what the assembly makes of the answers at the moment the
// program is stopped, so that a closed terminal never costs the user the
// words already typed.
#pragma once

#include <optional>
#include <string>

#include "workflow/letter_state.h"

namespace vexaline {

// The letter so far in the letter file's format: AssembleLetter over the
// answers as they stand, the value being typed included. Nothing when there
// is nothing to keep: nothing typed or chosen yet, the run over, or the same
// letter already written to a file.
std::optional<std::string> LetterSoFarBytes(const LetterState& state);

}  // namespace vexaline
