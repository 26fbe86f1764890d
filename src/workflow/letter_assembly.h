// Letter assembly: the user's answers become the lines of the letter. No
// screen, no state: the same answers always give the same lines. Every line
// that carries text begins with Indent.
#pragma once

#include <vector>

#include "workflow/letter_answers.h"

namespace vexaline {

// Five blanks begin every letter line that carries text.
inline const Text kIndent = U"     ";

// The letter made from the answers, line 1 first, at most 57 lines. Complete
// answers give the whole letter, closing and signature included. Before that
// it is the letter so far: every part the answers hold, the one being typed
// included, in the letter's order, without the closing.
std::vector<Text> AssembleLetter(const LetterAnswers& answers);

}  // namespace vexaline
