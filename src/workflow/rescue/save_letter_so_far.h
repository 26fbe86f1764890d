// Saving the letter so far when the run is cut short: by a stop signal, or by
// an error report once the letter was begun; and saving the whole letter
// when the run ends with no file holding it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "workflow/letter_state.h"
#include "workflow/rescue/rescue_file.h"

namespace vexaline {

// Writes bytes as a new rescue file in a directory and returns its path.
using RescueWriter =
    std::function<std::string(const std::string& directory, std::string_view bytes)>;

// Saves the letter so far in the letter directory (DF, or the current
// directory) or, when that cannot take it, in the home directory. Returns the
// line for standard error: "Letter so far saved in " and the file's absolute
// path, why it could not be saved, or "" when there was nothing to save.
std::string SaveLetterSoFar(const LetterState& state, const Environment& environment,
                            const RescueWriter& write = WriteRescueFile);

// After the run ended with END: a composed letter that no file holds (it was
// shown on the screen or printed only, or every file delivery failed) is
// saved whole, closing included, where and as a letter so far is. Returns
// "Letter saved in " and the file's absolute path, why it could not be
// saved, or "" when a file holds it or no letter was composed.
std::string SaveUnfiledLetter(const LetterState& state, const Environment& environment,
                              const RescueWriter& write = WriteRescueFile);

}  // namespace vexaline
