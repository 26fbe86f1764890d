// The destination prompt: a new letter file, "CON", "PRN" or "END".
#pragma once

#include <string>

#include "platform/console.h"

namespace vexaline {

// Draws the prompt from the cursor's row down and sets outputName to "CON",
// "PRN", "END" or the letter file's path (DF + name + ".VXN").
void AskOutputName(Console& console, std::string& outputName);

}  // namespace vexaline
