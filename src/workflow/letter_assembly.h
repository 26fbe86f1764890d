// Letter assembly: the user's answers become the numbered lines of
// LetterOutput. No screen; every line that carries text begins with Indent.
#pragma once

#include "workflow/letter_state.h"

namespace vexaline {

// Five blanks begin every letter line that carries text.
inline const Text kIndent = U"     ";

void AppendHeading(LetterState& state);
// block 1 is the sender ("From"), block 2 the company ("To"); empties AddressFields.
void AppendAddressBlock(LetterState& state, int block);
void AppendAttention(LetterState& state);
void AppendBody(LetterState& state);
// startLine is RunningLine as it stood just before the paragraph's block edit.
void AppendParagraph(LetterState& state, int startLine);
void AppendClosing(LetterState& state);

}  // namespace vexaline
