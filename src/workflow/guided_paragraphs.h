// The four guided paragraphs, each written with the block editor under its
// prompt and placed in the letter as soon as it is done.
#pragma once

#include <array>

#include "platform/console.h"
#include "workflow/letter_state.h"

namespace vexaline {

inline const std::array<Text, 4> kParagraphPrompts = {
    U"My complaint is about ", U"I don't like ", U"The facts are ", U"This is what I want done.  "};

// Starts each paragraph at RunningLine; expects RunningLine set for the first.
void WriteGuidedParagraphs(Console& console, LetterState& state);

}  // namespace vexaline
