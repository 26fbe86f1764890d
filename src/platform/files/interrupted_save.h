// A save that a signal may cut short: a file staged under a hidden name, then
// given the first free one of a row of numbered names, each step noted where
// a signal handler can read it. An interrupt typed late in a stop ends the
// program early, also during the save; the handler then finishes what was begun: a
// staged file that holds the whole content is given its name, one that does
// not yet is removed, and standard error says which. No hidden temporary file
// is left. One save at a time; like the signal flags, this is storage a
// handler must reach, so it lives here rather than in an object.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>

namespace vexaline {

// What the line about a save begins with: where the file went, or that it
// could not be saved (the reason follows). Texts that live as long as the
// program.
struct SaveLine {
    const char* savedIn;
    const char* notSaved;
};

// The names a save may take, numbered from 0 to lastNumber: format writes the
// name of a number into out, which has room for kSavedNameCapacity
// characters, and returns its length. Async-signal-safe, for the handler.
inline constexpr std::size_t kSavedNameCapacity = 16;
struct NumberedNames {
    std::size_t (*format)(int number, char* out);
    int lastNumber;
};

// There is something to save; nothing has been written yet.
void NoteSaveBegun(const SaveLine& line);
// The file is being written under the hidden name temporaryName in the open
// directory; it will be linked to one of names there, and the user is told
// the file's name after shownDirectory (the same directory as an absolute
// path ending in "/"). The directory stays open until the outcome.
void NoteSaveStaging(int directory, const std::string& temporaryName,
                     const std::string& shownDirectory, const NumberedNames& names);
// The hidden file holds the whole content (it may still be syncing).
void NoteSaveStaged();
// The name with this number is being tried next.
void NoteSaveTrying(int number);
// The file has the name with this number.
void NoteSaveNamed(int number);
// The save is over and line tells the user about it; "" once it has been told.
void NoteSaveOutcome(const std::string& line);

// Tells the user how the save ended: line (if any) on standard error, said
// once. Signals are held back meanwhile, so that a typed interrupt neither
// cuts the line short nor says it a second time.
void SaySaveOutcome(const std::string& line);

// For a handler that ends the program now: finishes the save as far as it
// came and writes the line about it to standard error. Async-signal-safe.
void FinishSaveFromSignalHandler();

// Holds every signal back while it lives, for a few system calls that a
// handler must see either not yet begun or done, never in between.
class SignalsHeldBack {
  public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

  private:
    sigset_t previous_{};
};

}  // namespace vexaline
