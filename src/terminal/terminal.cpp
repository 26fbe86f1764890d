#include "terminal/terminal.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/files/file_descriptor.h"
#include "platform/keys/pasted_text.h"
#include "terminal/keys/paste_mode.h"

namespace vexaline {

namespace {

// Tells a lone Esc from the start of a key sequence, unless ESCDELAY says
// otherwise: vim's 100 ms, so that a key whose bytes a slow link parts by
// less is still one key (an Esc would erase a field).
constexpr int kEscapeDelayMilliseconds = 100;
constexpr std::size_t kReadSize = 256;

// A count from the environment, or nothing where the variable is unset or
// not a number of at least minimum.
std::optional<int> NumberIn(const Environment& environment, const std::string& name, int minimum) {
    std::string value = environment.Variable(name);
    int number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() ||
        number < minimum) {
        return std::nullopt;
    }
    return number;
}

// The modes keys are read in: each key as it comes, not echoed, Enter as the
// carriage return it sends, and the program's output as it writes it. Ctrl-S
// and Ctrl-Q reach the program as keys (19 and 17), as on the PC, instead of
// stopping the output, which would freeze the screen until Ctrl-Q and keep
// even a stop signal from ending the program. Ctrl-C, Ctrl-\ and Ctrl-Z stay
// signals, and do not throw away what was typed ahead.
termios ProgramModes(const termios& shellModes) {
    termios modes = shellModes;
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_lflag |= ISIG | NOFLSH;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

// Whether input comes within the time (a signal ends the wait early).
bool InputWithin(int descriptor, int milliseconds) {
    pollfd input{descriptor, POLLIN, 0};
    return poll(&input, 1, milliseconds) > 0 && (input.revents & POLLIN) != 0;
}

// Appends every byte the terminal has now; waits for none.
void ReadAvailableBytes(int descriptor, std::string& bytes) {
    std::array<char, kReadSize> buffer{};
    for (;;) {
        ssize_t count = read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;  // nothing, or the terminal has gone
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
        if (static_cast<std::size_t>(count) < buffer.size() || !InputWithin(descriptor, 0)) {
            return;
        }
    }
}

}  // namespace

class Terminal::DescriptorSink final : public OutputSink {
  public:
    DescriptorSink(int descriptor, const SignalWatch& signals)
        : descriptor_(descriptor), signals_(signals) {}

    // A terminal that takes no more (a stalled connection) must not keep a
    // stop from saving the letter: once a stop signal has come, the write
    // gives up at the interruption the signal caused.
    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t written = write(descriptor_, bytes.data(), bytes.size());
            if (written > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(written));
            } else if (written == 0 || errno != EINTR) {
                return;  // the terminal has gone
            }
            if (!bytes.empty() && signals_.StopCame()) {
                return;
            }
        }
    }

  private:
    int descriptor_;
    const SignalWatch& signals_;
};

// A terminal type without an entry, or one that cannot draw, is found out
// first, where failing costs nothing.
TerminalEntry Terminal::EntryFor(const Environment& environment) {
    std::string type = environment.Variable("TERM");
    if (type.empty()) {
        throw TerminalUnavailable(
            "TERM is unset or empty: it must name the type of the terminal, such as "
            "xterm-256color");
    }
    std::optional<TerminalEntry> entry = TerminalEntry::Find(type);
    if (!entry) {
        throw TerminalUnavailable("cannot use the terminal type \"" + type + "\"");
    }
    return std::move(*entry);
}

TerminalCapabilities Terminal::CapabilitiesOf(const TerminalEntry& entry,
                                              const Environment& environment) {
    TerminalCapabilities caps = entry.Capabilities();
    if (caps.cursorAddress.empty() || caps.clearScreen.empty()) {
        throw TerminalUnavailable("the terminal type \"" + environment.Variable("TERM") +
                                  "\" cannot place the cursor or clear the screen");
    }
    AddKnownPasteMode(caps, environment.Variable("TERM"), !environment.Variable("TMUX").empty());
    return caps;
}

Terminal::Terminal(const TextScreen& screen, const Environment& environment)
    : screen_(screen),
      inputDescriptor_(STDIN_FILENO),
      outputDescriptor_(STDOUT_FILENO),
      keySource_(EntryFor(environment)),
      caps_(CapabilitiesOf(*keySource_, environment)),
      escapeDelayMilliseconds_(
          NumberIn(environment, "ESCDELAY", 0).value_or(kEscapeDelayMilliseconds)),
      fallbackRows_(NumberIn(environment, "LINES", 1).value_or(caps_.terminfoRows)),
      fallbackColumns_(NumberIn(environment, "COLUMNS", 1).value_or(caps_.terminfoColumns)),
      paste_(caps_.pasteEnd) {
    if (caps_.builtinDescription) {
        descriptionNote_ =
            "vexaline: this system has no terminfo entry for TERM=" + environment.Variable("TERM") +
            "; the screen was drawn with the program's built-in xterm description";
    }
    tcgetattr(inputDescriptor_, &shellModes_);
    signals_.PrepareEmergencyReset(outputDescriptor_, LeaveBytes(), shellModes_);
    signals_.PrepareCursorStyleReset(caps_.resetCursorStyle);
    sink_ = std::make_unique<DescriptorSink>(outputDescriptor_, signals_);
    SetModes(ProgramModes(shellModes_));
    Enter();
    bool noColour = !environment.Variable("NO_COLOR").empty();
    presenter_ = std::make_unique<Presenter>(caps_, ColourModeFor(caps_.colours, noColour), *sink_);
    ReadSize();
}

Terminal::~Terminal() {
    Restore();
}

std::string Terminal::LeaveBytes() const {
    std::string bytes =
        caps_.exitAttributes + caps_.cursorNormal + caps_.keypadOff + caps_.pasteModeOff;
    if (caps_.exitAlternate.empty()) {
        bytes += caps_.clearScreen;  // without an alternate screen, leave a clean one
    } else {
        bytes += caps_.exitAlternate;
    }
    return bytes;
}

void Terminal::Enter() {
    sink_->Write(caps_.enterAlternate + caps_.keypadOn + caps_.pasteModeOn);
}

void Terminal::ReadSize() {
    winsize size{};
    int sizeRows = 0;
    int sizeColumns = 0;
    if (ioctl(outputDescriptor_, TIOCGWINSZ, &size) == 0) {
        sizeRows = size.ws_row;
        sizeColumns = size.ws_col;
    }
    if (sizeRows <= 0 || sizeColumns <= 0) {
        sizeRows = fallbackRows_;
        sizeColumns = fallbackColumns_;
    }
    presenter_->Resize(sizeRows > 0 ? sizeRows : kScreenRows,
                       sizeColumns > 0 ? sizeColumns : kScreenColumns);
}

void Terminal::Present() {
    if (restored_ || background_) {
        return;
    }
    presenter_->Present(screen_);
    if (presenter_->ChangedCursorStyle()) {
        signals_.NoteCursorStyleChanged();
    }
}

void Terminal::PresentLastScreen() {
    if (!restored_ && !background_) {
        presenter_->PresentLastScreen(screen_);
    }
}

void Terminal::Bell() {
    if (!restored_ && !background_) {
        sink_->Write(caps_.audibleBell);
    }
}

// The terminal as the user had it: cursor shape, attributes, keypad, the
// normal screen, then the modes. The one place that gives it back, for the
// end and for a suspend. The bytes within a moment: a terminal that takes
// nothing more never holds up the end.
void Terminal::GiveBack() {
    std::string bytes = presenter_->ChangedCursorStyle() ? caps_.resetCursorStyle : "";
    bytes += LeaveBytes();
    (void)WriteAllWithin(outputDescriptor_, bytes.data(), bytes.size(), kFinalWriteMilliseconds);
    SetModes(shellModes_);
}

void Terminal::Restore() {
    if (restored_) {
        return;
    }
    restored_ = true;
    // In the background the shell has the terminal, in its own modes.
    if (!background_) {
        GiveBack();
    }
    signals_.DropEmergencyReset();
}

bool Terminal::InForeground() const {
    return tcgetpgrp(inputDescriptor_) == getpgrp();
}

// A signal that comes meanwhile (a resize) does not keep the modes from being
// set. A process in the background never calls this: the system would stop
// it (SIGTTOU) rather than let it change the shell's modes.
void Terminal::SetModes(const termios& modes) const {
    while (tcsetattr(inputDescriptor_, TCSADRAIN, &modes) != 0 && errno == EINTR) {
    }
}

void Terminal::Suspend() {
    if (!background_) {
        GiveBack();
    }
    SignalWatch::StopProcessForSuspend();
    Resume();
}

// Continued after a stop, however it came (Ctrl-Z, SIGSTOP, SIGTTIN, a plain
// SIGCONT): in the foreground the modes are set again and the screen is
// painted whole. In the background the terminal is the shell's: untouched,
// the program stops again as the system stops any program that would set the
// modes there (SIGTTOU), and the fg that brings it back continues it.
void Terminal::Resume() {
    while (!InForeground()) {
        background_ = true;
        signals_.DropEmergencyReset();  // a crash now must not touch the shell's terminal
        if (!SignalWatch::StopForTheTerminal()) {
            return;  // cannot be stopped so: the key wait looks again every so often
        }
        // The continue that ended this stop is acted on here. Without one the
        // system threw the stop away (a process group with no shell left to
        // continue it) or a stop signal came: the key wait and its signals
        // take over rather than this loop spinning.
        PendingSignals pending = signals_.Take();
        if (!pending.continued || pending.stopSignal != 0) {
            return;
        }
    }
    background_ = false;
    // The shell sets its own modes when a job stops; those are the ones to
    // give back at the end. Modes still the program's own (a SIGCONT without
    // a stop) are not the shell's.
    termios now{};
    if (tcgetattr(inputDescriptor_, &now) == 0 && (now.c_lflag & (ICANON | ECHO)) != 0) {
        shellModes_ = now;
    }
    signals_.PrepareEmergencyReset(outputDescriptor_, LeaveBytes(), shellModes_);
    SetModes(ProgramModes(shellModes_));
    Enter();
    ReadSize();  // the next present repaints everything
}

int Terminal::ServiceSignals() {
    PendingSignals pending = signals_.Take();
    if (pending.stopSignal != 0 || restored_) {
        return pending.stopSignal;
    }
    if (pending.suspendRequested) {
        Suspend();
    } else if (pending.continued || (background_ && InForeground())) {
        Resume();
    } else if (pending.resized) {
        ReadSize();
    }
    return 0;
}

const KeySequences& Terminal::Sequences() {
    if (!keySequences_) {
        keySequences_.emplace(keySource_->KeyStrings(), caps_.pasteStart);
        keySource_.reset();
    }
    return *keySequences_;
}

void Terminal::ReadAvailableKeys(std::deque<KeyCode>& keys, std::deque<Text>& pastes) {
    // All that came, decoded together: an Esc means something else when the
    // rest of an Alt combination or of a sequence came with it. Bytes that
    // may be the start of a key's sequence wait a little for the rest; when
    // it does not come, they count as they stand (a lone Esc is Esc). The
    // bytes of a paste are its text, whatever they are, up to its end marker.
    std::string bytes;
    ReadAvailableBytes(inputDescriptor_, bytes);
    std::vector<KeyEvent> events;
    const KeySequences& sequences = Sequences();
    bool final = false;
    while (!bytes.empty()) {
        if (paste_.IsOpen()) {
            bytes.erase(0, paste_.Take(bytes));
            if (paste_.IsOpen()) {
                break;  // the rest of it is still to come
            }
            // The keys before the paste go first, a character cut off by it too.
            keyDecoder_.Decode(events, keys);
            keyDecoder_.Release(keys);
            events.clear();
            if (std::optional<std::string> pasted = paste_.TakeClosed()) {
                keys.push_back(Key::Paste);
                pastes.push_back(PastedText(*pasted));
            } else {
                Bell();
            }
            continue;
        }
        bytes.erase(0, sequences.Read(bytes, final, events));
        final = false;
        if (!events.empty() && events.back().isFunction && events.back().key == Key::Paste) {
            events.pop_back();
            paste_.Open();
            continue;
        }
        if (bytes.empty()) {
            break;
        }
        if (InputWithin(inputDescriptor_, escapeDelayMilliseconds_)) {
            ReadAvailableBytes(inputDescriptor_, bytes);
        } else {
            final = true;
        }
    }
    keyDecoder_.Decode(events, keys);
}

void Terminal::ReleaseHeldKey(std::deque<KeyCode>& keys) {
    keyDecoder_.Release(keys);
    if (paste_.IsOpen()) {
        paste_.GiveUp();
        Bell();
    }
}

}  // namespace vexaline
