// The four guided paragraphs, each written with the block editor under its
// prompt.
#pragma once

#include <array>

#include "platform/console.h"
#include "workflow/letter_answers.h"

namespace vexaline {

inline const std::array<Text, kParagraphCount> kParagraphPrompts = {
    U"My complaint is about ", U"I don't like ", U"The facts are ", U"This is what I want done.  "};

// The screen of paragraph 1 to 4: its prompt, its lines as they stand, the
// block editor from its first line. Returns F10, or PgUp to go back.
KeyCode WriteGuidedParagraph(Console& console, int paragraph, LineBlock& lines);

}  // namespace vexaline
