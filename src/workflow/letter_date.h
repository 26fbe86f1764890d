// The date of the letter, offered as mm-dd-yyyy and spelled out for the heading.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Offers offeredDate, or today's date when it is empty. Returns the
// spelled-out date ("January 5, 2026"), or an empty text when the edit ended
// with another key than Enter or the month is unknown.
Text AskLetterDate(Console& console, const Text& offeredDate);

}  // namespace vexaline
