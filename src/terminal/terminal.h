// The real terminal for as long as the program runs: its terminfo entry, the
// modes keys are read in, the presenter that shows the model, the reading of
// keys, the signals it lives with, and everything put back as it was at the end.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <termios.h>

#include "platform/environment.h"
#include "platform/keys/key_code.h"
#include "platform/screen/text_screen.h"
#include "terminal/keys/key_events.h"
#include "terminal/keys/key_sequences.h"
#include "terminal/keys/paste_reader.h"
#include "terminal/output/presenter.h"
#include "terminal/signal_watch.h"

namespace vexaline {

// The terminal cannot be used (unknown terminal type, no terminfo entry).
class TerminalUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Terminal {
  public:
    // Takes over the terminal on standard input and output, of the type TERM
    // names; shows the model.
    Terminal(const TextScreen& screen, const Environment& environment);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Shows the model as it stands (only what changed).
    void Present();
    // Shows the model for the last time before a normal end; a blank screen
    // fills the terminal, the cursor at its top left.
    void PresentLastScreen();
    void Bell();
    bool IsMonochrome() const { return presenter_->Mode() == ColourMode::Monochrome; }
    // Whether the model is on view; false while the notice asks for a larger terminal.
    bool ModelOnView() const { return presenter_->Fits(); }

    // Puts the terminal back as the user had it: attributes, cursor and its
    // shape, keypad, bracketed paste, alternate screen, modes. Once; later
    // calls do nothing.
    void Restore();
    // A line for standard error once the terminal is given back when the
    // program drew with its built-in description (the type has no entry
    // here); empty otherwise.
    const std::string& DescriptionNote() const { return descriptionNote_; }

    // Acts on the signals that came: resize and resume repaint, a suspend
    // stops the process with the terminal restored. Returns a stop signal
    // that came (it stays pending), or 0.
    int ServiceSignals();
    // The stop signal that came, or 0, without acting on anything else.
    int TakeStopSignal() { return signals_.Take().stopSignal; }

    // The descriptor keys come from; -1 while the program runs in the
    // background, where the terminal belongs to the shell (poll leaves it out).
    int InputDescriptor() const { return background_ ? -1 : inputDescriptor_; }
    // Whether the program waits in the background for the terminal (where
    // the system could not stop it): the key wait then looks again every so often.
    bool InBackground() const { return background_; }
    int WakeDescriptor() const { return signals_.WakeDescriptor(); }
    // Every key the terminal has for us now, decoded, without waiting
    // (beyond the short wait that tells Esc from a sequence, ESCDELAY). A
    // whole paste is one Key::Paste, its text (see PastedText) in pastes; a
    // paste of more than kLongestPaste is not taken, and sounds the bell.
    void ReadAvailableKeys(std::deque<KeyCode>& keys, std::deque<Text>& pastes);
    // Whether the last read cut a character off, or a paste before its end:
    // what came waits for the rest.
    bool HoldsPartOfAKey() const { return keyDecoder_.HoldsPart() || paste_.IsOpen(); }
    // The rest has not come: a character held counts as it stands; a paste
    // is not taken, and the bell says so.
    void ReleaseHeldKey(std::deque<KeyCode>& keys);

  private:
    class DescriptorSink;

    static TerminalEntry EntryFor(const Environment& environment);
    static TerminalCapabilities CapabilitiesOf(const TerminalEntry& entry,
                                               const Environment& environment);
    void ReadSize();
    void Suspend();
    const KeySequences& Sequences();
    void Resume();
    bool InForeground() const;
    void SetModes(const termios& modes) const;
    void Enter();
    void GiveBack();
    std::string LeaveBytes() const;

    const TextScreen& screen_;
    SignalWatch signals_;
    int inputDescriptor_;
    int outputDescriptor_;
    termios shellModes_{};
    // The entry until the first key comes, then the table built from its
    // key strings: the start does not wait for it.
    std::optional<TerminalEntry> keySource_;
    TerminalCapabilities caps_;
    std::optional<KeySequences> keySequences_;
    int escapeDelayMilliseconds_;
    // The size when the system cannot tell it: LINES and COLUMNS, else the entry's.
    int fallbackRows_;
    int fallbackColumns_;
    std::unique_ptr<DescriptorSink> sink_;
    std::unique_ptr<Presenter> presenter_;
    KeyDecoder keyDecoder_;
    PasteReader paste_;
    std::string descriptionNote_;
    bool restored_ = false;
    // Continued in the background: the terminal is the shell's until the
    // program is brought back to the foreground, and nothing touches it.
    bool background_ = false;
};

}  // namespace vexaline
