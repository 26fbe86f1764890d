// The program from its first screen to its last: one letter, composed once,
// delivered to as many destinations as the user names.
#pragma once

#include "platform/console.h"
#include "workflow/letter_state.h"

namespace vexaline {

// The data files a letter is made from, in the current directory, in the
// order they are read: the form letters and the senders.
inline constexpr const char* kLettersFile = "LETTERS";
inline constexpr const char* kSendersFile = "FROM_WHO";

// The state is the caller's, so that what was typed survives a stop request.
void RunLetterWorkflow(Console& console, LetterState& state);

}  // namespace vexaline
