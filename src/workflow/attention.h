// The optional "Attn:" line under the company's form.
#pragma once

#include "platform/console.h"
#include "workflow/letter_state.h"

namespace vexaline {

// Edits the attention entry on row 13 until Enter or F10; Esc erases it, label
// included, and sets erased. The answer is filled in place, like a field's
// text, so that a stop request keeps what is typed so far.
void AskAttention(Console& console, Attention& attention);

}  // namespace vexaline
