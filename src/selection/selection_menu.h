// The numbered selection menu over LETTERS or FROM_WHO.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

// Lists the titles of the data file, takes a digit key, loads the chosen entry
// into lines from line 1 on (never beyond lines' capacity), raises lineCounter
// by the number of lines stored and shows them. choice is the digit pressed,
// or 0 for the add-your-own line, which loads nothing.
void ChooseFromFile(Console& console, const std::string& fileName, TextList& lines,
                    int& lineCounter, int& choice);

}  // namespace vexaline
