#include "platform/terminal/terminal.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/file_descriptor.h"

namespace vexaline {

namespace {

// Tells a lone Esc from the start of a key sequence, unless ESCDELAY says otherwise.
constexpr int kEscapeDelayMilliseconds = 25;
constexpr std::size_t kReadSize = 256;

// A terminal that has gone (hangup) takes nothing more; what could not be
// shown is lost with it, so the error is not looked at.
void WriteFully(int descriptor, std::string_view bytes) {
    (void)WriteAll(descriptor, bytes);
}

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
    explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}
    void Write(std::string_view bytes) override { WriteFully(descriptor_, bytes); }

  private:
    int descriptor_;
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
      fallbackColumns_(NumberIn(environment, "COLUMNS", 1).value_or(caps_.terminfoColumns)) {
    if (caps_.builtinDescription) {
        descriptionNote_ =
            "vexaline: this system has no terminfo entry for TERM=" + environment.Variable("TERM") +
            "; the screen was drawn with the program's built-in xterm description";
    }
    tcgetattr(inputDescriptor_, &shellModes_);
    signals_.PrepareEmergencyReset(outputDescriptor_, LeaveBytes(), shellModes_);
    signals_.PrepareCursorStyleReset(caps_.resetCursorStyle);
    termios programModes = ProgramModes(shellModes_);
    tcsetattr(inputDescriptor_, TCSADRAIN, &programModes);
    Enter();
    bool noColour = !environment.Variable("NO_COLOR").empty();
    sink_ = std::make_unique<DescriptorSink>(outputDescriptor_);
    presenter_ = std::make_unique<Presenter>(caps_, ColourModeFor(caps_.colours, noColour), *sink_);
    ReadSize();
}

Terminal::~Terminal() {
    Restore();
}

std::string Terminal::LeaveBytes() const {
    std::string bytes = caps_.exitAttributes + caps_.cursorNormal + caps_.keypadOff;
    if (caps_.exitAlternate.empty()) {
        bytes += caps_.clearScreen;  // without an alternate screen, leave a clean one
    } else {
        bytes += caps_.exitAlternate;
    }
    return bytes;
}

void Terminal::Enter() {
    WriteFully(outputDescriptor_, caps_.enterAlternate + caps_.keypadOn);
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
    if (restored_) {
        return;
    }
    presenter_->Present(screen_);
    if (presenter_->ChangedCursorStyle()) {
        signals_.NoteCursorStyleChanged();
    }
}

void Terminal::PresentLastScreen() {
    if (!restored_) {
        presenter_->PresentLastScreen(screen_);
    }
}

void Terminal::Bell() {
    if (!restored_) {
        WriteFully(outputDescriptor_, caps_.audibleBell);
    }
}

void Terminal::Restore() {
    if (restored_) {
        return;
    }
    restored_ = true;
    std::string bytes = presenter_->ChangedCursorStyle() ? caps_.resetCursorStyle : "";
    WriteFully(outputDescriptor_, bytes + LeaveBytes());
    signals_.DropEmergencyReset();
    tcsetattr(inputDescriptor_, TCSADRAIN, &shellModes_);
}

void Terminal::Suspend() {
    std::string bytes = presenter_->ChangedCursorStyle() ? caps_.resetCursorStyle : "";
    WriteFully(outputDescriptor_, bytes + LeaveBytes());
    termios programModes{};
    tcgetattr(inputDescriptor_, &programModes);
    tcsetattr(inputDescriptor_, TCSADRAIN, &shellModes_);
    SignalWatch::StopProcessForSuspend();
    // Continued: the shell may have changed the modes; take ours back and repaint.
    tcgetattr(inputDescriptor_, &shellModes_);
    signals_.PrepareEmergencyReset(outputDescriptor_, LeaveBytes(), shellModes_);
    tcsetattr(inputDescriptor_, TCSADRAIN, &programModes);
    Enter();
    ReadSize();
}

int Terminal::ServiceSignals() {
    PendingSignals pending = signals_.Take();
    if (pending.stopSignal != 0 || restored_) {
        return pending.stopSignal;
    }
    if (pending.suspendRequested) {
        Suspend();
    } else if (pending.continued) {
        // Stopped and continued from outside: the screen may hold anything.
        Enter();
        ReadSize();
    } else if (pending.resized) {
        ReadSize();
    }
    return 0;
}

const KeySequences& Terminal::Sequences() {
    if (!keySequences_) {
        keySequences_.emplace(keySource_->KeyStrings());
        keySource_.reset();
    }
    return *keySequences_;
}

void Terminal::ReadAvailableKeys(std::deque<KeyCode>& keys) {
    // All that came, decoded together: an Esc means something else when the
    // rest of an Alt combination or of a sequence came with it. Bytes that
    // may be the start of a key's sequence wait a little for the rest; when
    // it does not come, they count as they stand (a lone Esc is Esc).
    std::string bytes;
    ReadAvailableBytes(inputDescriptor_, bytes);
    std::vector<KeyEvent> events;
    const KeySequences& sequences = Sequences();
    while (!bytes.empty()) {
        bytes.erase(0, sequences.Read(bytes, false, events));
        if (bytes.empty()) {
            break;
        }
        if (InputWithin(inputDescriptor_, escapeDelayMilliseconds_)) {
            ReadAvailableBytes(inputDescriptor_, bytes);
        } else {
            sequences.Read(bytes, true, events);
            bytes.clear();
        }
    }
    keyDecoder_.Decode(events, keys);
}

void Terminal::ReleaseHeldKey(std::deque<KeyCode>& keys) {
    keyDecoder_.Release(keys);
}

}  // namespace vexaline
