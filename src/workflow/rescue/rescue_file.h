// The file that keeps a letter the user could not finish: DEAD.VXN, or
// DEAD1.VXN, DEAD2.VXN ... when that name is taken. An older one is never
// replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/interrupted_save.h"

namespace vexaline {

// DEAD9999.VXN is the last name that keeps to eight characters.
inline constexpr int kLastRescueNumber = 9999;

// "DEAD.VXN" for 0, "DEAD1.VXN" for 1 and so on.
std::string RescueFileName(int number);

// The same name written into out, which has room for kSavedNameCapacity
// characters; returns its length. Async-signal-safe: a second stop signal
// names the file with it.
std::size_t FormatRescueFileName(int number, char* out);

// The rescue names, as a save that a signal may cut short takes them.
inline constexpr NumberedNames kRescueNames{FormatRescueFileName, kLastRescueNumber};

// Writes bytes whole, as a new file under the first free rescue name in
// directory ("" for the current directory), readable by its owner only, and
// returns its path. A name is
// taken only if no file has it, also when another program takes names there
// at the same moment. A PlatformError when the directory cannot take the file.
std::string WriteRescueFile(const std::string& directory, std::string_view bytes);

}  // namespace vexaline
