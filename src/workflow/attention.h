// The optional "Attn:" line under the company's form.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Edits the attention entry on row 13 until Enter or F10; Esc erases it, label
// included, and sets erased.
void AskAttention(Console& console, Text& attentionEntry, bool& attentionErased);

}  // namespace vexaline
