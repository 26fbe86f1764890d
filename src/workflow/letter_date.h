// The date of the letter, offered as mm-dd-yyyy and spelled out for the heading.
#pragma once

#include "platform/console.h"

namespace vexaline {

// Offers offeredDate, or today's date when it is empty, in the date field,
// whose text is fieldText: the caller sees what is typed, also when a stop
// request ends the edit. Returns the spelled-out date ("January 5, 2026"), or
// an empty text when the edit ended with another key than Enter or the month
// is unknown.
Text AskLetterDate(Console& console, const Text& offeredDate, Text& fieldText);

// "mm-dd-yyyy" as "January 5, yyyy"; empty for an unknown month. The
// separators are not looked at, and the year is taken as typed.
Text SpelledOutDate(const Text& date);

}  // namespace vexaline
