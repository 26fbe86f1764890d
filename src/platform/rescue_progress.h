// How far the saving of a letter so far has come, kept where a signal handler
// can read it. A second stop signal ends the program at once, also while the
// letter is being saved; the handler then finishes what was begun: a rescue
// file that holds the whole letter is given its name, one that does not yet is
// removed, and standard error says which. No hidden temporary file is left.
// One save at a time; like the signal flags, this is storage a handler must
// reach, so it lives here rather than in an object.
#pragma once

#include <signal.h>

#include <string>

namespace vexaline {

// The beginnings of the line that tells the user where the letter went.
inline constexpr const char* kRescueSavedIn = "Letter so far saved in ";
inline constexpr const char* kRescueNotSaved = "Letter so far could not be saved: ";

// There is a letter to save; nothing has been written yet. The line about it
// begins with savedIn or notSaved, texts that live as long as the program.
void NoteRescueBegun(const char* savedIn = kRescueSavedIn, const char* notSaved = kRescueNotSaved);
// The rescue file is being written under the hidden name temporaryName in
// the open directory; it will be linked to a rescue name there, and the user
// is told the file's name after shownDirectory (the same directory as an
// absolute path ending in "/"). The directory stays open until the outcome.
void NoteRescueStaging(int directory, const std::string& temporaryName,
                       const std::string& shownDirectory);
// The hidden file holds the whole letter (it may still be syncing).
void NoteRescueStaged();
// The rescue name with this number is being tried next.
void NoteRescueTrying(int number);
// The file has the rescue name with this number.
void NoteRescueNamed(int number);
// The save is over and line tells the user about it; "" once it has been told.
void NoteRescueOutcome(const std::string& line);

// Tells the user how the save ended: line (if any) on standard error, said
// once. Signals are held back meanwhile, so that a typed interrupt neither
// cuts the line short nor says it a second time.
void SayRescueOutcome(const std::string& line);

// For a handler that ends the program now: finishes the save as far as it
// came and writes the line about it to standard error. Async-signal-safe.
void FinishRescueFromSignalHandler();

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
