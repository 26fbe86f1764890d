// The destination prompt: a new letter file, "CON", "PRN" or "END".
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"

namespace vexaline {

// The destinations that are words, not files.
inline constexpr const char* kScreenDestination = "CON";
inline constexpr const char* kPrinterDestination = "PRN";
inline constexpr const char* kEndDestination = "END";

// The directory put in front of a letter file's name, read anew at every
// prompt: DF with a "/" at its end; unset or empty, the current directory ("").
std::string OutputDirectory(const Environment& environment);

// Draws the prompt from the cursor's row down and returns "CON", "PRN", "END"
// or the letter file's path (DF + name + ".VXN").
std::string AskOutputName(Console& console);

// The same prompt once the letter is composed, where PgUp leaves it to go
// back into the letter: nothing then.
std::optional<std::string> AskOutputNameOrRevise(Console& console);

}  // namespace vexaline
