// Where the letter so far goes, and the line that tells the user.
#include "workflow/rescue/save_letter_so_far.h"

#include <filesystem>
#include <new>
#include <vector>

#include "platform/errors/platform_error.h"
#include "platform/files/interrupted_save.h"
#include "workflow/delivery/output_name.h"
#include "workflow/letter/letter_bytes.h"
#include "workflow/rescue/letter_rescue.h"

namespace vexaline {

namespace {

// What the line on standard error calls the letter: the letter so far of a
// run cut short, or the whole letter of one that ended with no file holding it.
constexpr SaveLine kLetterSoFar = {"Letter so far saved in ", "Letter so far could not be saved: "};
constexpr SaveLine kWholeLetter = {"Letter saved in ", "Letter could not be saved: "};
constexpr const char* kHomeVariable = "HOME";

std::vector<std::string> RescueDirectories(const Environment& environment) {
    std::vector<std::string> directories{OutputDirectory(environment)};
    std::string home = environment.Variable(kHomeVariable);
    if (!home.empty()) {
        if (!home.ends_with('/')) {
            home += '/';
        }
        if (home != directories.front()) {
            directories.push_back(home);
        }
    }
    return directories;
}

// The user reads the line in the shell, maybe in another directory later.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

std::string SaveInRescueDirectory(const std::string& bytes, const Environment& environment,
                                  const RescueWriter& write, const SaveLine& saved) {
    NoteSaveBegun(saved);
    std::string line;
    std::string failure;
    for (const std::string& directory : RescueDirectories(environment)) {
        try {
            line = saved.savedIn + AbsolutePath(write(directory, bytes));
            break;
        } catch (const PlatformError& error) {
            // The first directory's reason is the one that tells the user most.
            if (failure.empty()) {
                failure = error.Message() + " (" + error.Place() + ")";
            }
        }
    }
    if (line.empty()) {
        line = saved.notSaved + failure;
    }
    // An interrupt that ends the stop early from here on ends the program with this line.
    NoteSaveOutcome(line);
    return line;
}

// The save ends with a line whatever happens in it: running out of memory
// (what the run used up is given back before it) or a fault of the program's.
std::string CouldNotSave(const SaveLine& saved) {
    std::string reason = ErrorMessage::IllegalFunctionCall;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        reason = ErrorMessage::OutOfMemory;
    } catch (...) {
    }
    std::string line = saved.notSaved + reason;
    NoteSaveOutcome(line);
    return line;
}

}  // namespace

std::string SaveLetterSoFar(const LetterState& state, const Environment& environment,
                            const RescueWriter& write) {
    try {
        std::optional<std::string> bytes = LetterSoFarBytes(state);
        if (!bytes) {
            return {};
        }
        return SaveInRescueDirectory(*bytes, environment, write, kLetterSoFar);
    } catch (...) {
        return CouldNotSave(kLetterSoFar);
    }
}

std::string SaveUnfiledLetter(const LetterState& state, const Environment& environment,
                              const RescueWriter& write) {
    if (state.letterWrittenToFile || state.outputLineCount == 0) {
        return {};
    }
    try {
        return SaveInRescueDirectory(LetterFileBytes(state), environment, write, kWholeLetter);
    } catch (...) {
        return CouldNotSave(kWholeLetter);
    }
}

}  // namespace vexaline
