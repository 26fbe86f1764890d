// Delivery: the finished letter to each destination the user names, until
// "END", or until PgUp at the prompt asks to revise the letter.
#pragma once

#include "platform/console.h"
#include "workflow/letter_state.h"

namespace vexaline {

enum class DeliveryEnd { Ended, Revise };

// Sends the letter to OutputName, then shows the box and the prompt of next
// destinations and sends it again, until END or PgUp.
DeliveryEnd DeliverLetter(Console& console, LetterState& state);

// After a revision: the box and the prompt first, on the delivery screen,
// then as DeliverLetter.
DeliveryEnd AskNextDestination(Console& console, LetterState& state);

}  // namespace vexaline
