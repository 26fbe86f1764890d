// The program from its first screen to its last: one letter, composed once,
// delivered to as many destinations as the user names.
#pragma once

#include "platform/console.h"
#include "workflow/letter_state.h"

namespace vexaline {

// The state is the caller's, so that what was typed survives a stop request.
void RunLetterWorkflow(Console& console, LetterState& state);

}  // namespace vexaline
