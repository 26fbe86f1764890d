// The optional "Attn:" line under the company's form.
#pragma once

#include "platform/console.h"
#include "workflow/letter_answers.h"

namespace vexaline {

// Offers the label alone, then edits it as EditAttention does.
KeyCode AskAttention(Console& console, Attention& attention);

// Edits the attention entry as it stands on row 13 until Enter, F10 or PgUp,
// and returns that key; Esc erases the entry, label included, and sets
// erased. The answer is filled in place, like a field's text, so that a stop
// request keeps what is typed so far.
KeyCode EditAttention(Console& console, Attention& attention);

}  // namespace vexaline
