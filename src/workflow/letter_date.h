// The date of the letter, offered as mm-dd-yyyy and spelled out for the heading.
#pragma once

#include "platform/console.h"

namespace vexaline {

// When offeredDate is empty, today's date is stored into it first. Returns the
// spelled-out date ("January 5, 2026"), or an empty text when the edit ended
// with another key than Enter or the month is unknown.
Text AskLetterDate(Console& console, Text& offeredDate);

}  // namespace vexaline
