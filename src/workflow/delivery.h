// Delivery: the finished letter to each destination the user names, until "END".
#pragma once

#include "platform/console.h"
#include "workflow/letter_state.h"

namespace vexaline {

void DeliverLetter(Console& console, LetterState& state);

}  // namespace vexaline
