// The date of the letter, offered as mm-dd-yyyy and spelled out for the heading.
#pragma once

#include "platform/console.h"

namespace vexaline {

// How the date screen was left: the spelled-out date ("January 5, 2026"),
// empty when the edit ended with another key than Enter or the month is
// unknown, and the key that ended it.
struct DateAnswer {
    Text spelledOut;
    KeyCode endKey = 0;
};

// The date screen over fieldText as it stands, edited in place: the caller
// sees what is typed, also when a stop request ends the edit.
DateAnswer EditLetterDate(Console& console, Text& fieldText);

// Offers offeredDate, or today's date when it is empty, in the date field,
// whose text is fieldText; returns the spelled-out date.
Text AskLetterDate(Console& console, const Text& offeredDate, Text& fieldText);

// "mm-dd-yyyy" as "January 5, yyyy"; empty for an unknown month. The
// separators are not looked at, and the year is taken as typed.
Text SpelledOutDate(const Text& date);

}  // namespace vexaline
