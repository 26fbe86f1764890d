#include "platform/terminal/terminal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include "platform/file_descriptor.h"
#include "platform/terminal/curses_keys.h"

namespace vexaline {

namespace {

// Ctrl-S and Ctrl-Q reach the program as keys (19 and 17), as on the PC,
// instead of stopping the output, which would freeze the screen until Ctrl-Q
// and keep even a stop signal from ending the program.
void KeysNotFlowControl(int descriptor) {
    termios modes{};
    if (tcgetattr(descriptor, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(descriptor, TCSADRAIN, &modes);
    }
}

// Tells a lone Esc from the start of a key sequence, unless the user chose.
constexpr int kEscapeDelayMilliseconds = 25;

// A terminal that has gone (hangup) takes nothing more; what could not be
// shown is lost with it, so the error is not looked at.
void WriteFully(int descriptor, std::string_view bytes) {
    (void)WriteAll(descriptor, bytes);
}

}  // namespace

class Terminal::DescriptorSink final : public OutputSink {
  public:
    explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}
    void Write(std::string_view bytes) override { WriteFully(descriptor_, bytes); }

  private:
    int descriptor_;
};

Terminal::Terminal(const TextScreen& screen, const Environment& environment)
    : screen_(screen), inputDescriptor_(STDIN_FILENO), outputDescriptor_(STDOUT_FILENO) {
    tcgetattr(inputDescriptor_, &shellModes_);
    // A terminal type without an entry is found out here, where failing costs nothing.
    const char* typeName = std::getenv("TERM");
    std::string type = typeName != nullptr ? typeName : "";
    int setupError = 0;
    if (setupterm(nullptr, outputDescriptor_, &setupError) != OK) {
        throw TerminalUnavailable("cannot use the terminal type \"" + type + "\"");
    }
    caps_ = LoadTerminalCapabilities();
    del_curterm(cur_term);
    if (caps_.cursorAddress.empty() || caps_.clearScreen.empty()) {
        throw TerminalUnavailable("the terminal type \"" + type +
                                  "\" cannot place the cursor or clear the screen");
    }
    // The signal handlers are in place before curses starts, so it installs none of its own.
    SCREEN* cursesScreen = newterm(nullptr, stdout, stdin);
    if (cursesScreen == nullptr) {
        throw TerminalUnavailable("cannot use the terminal type \"" + type + "\"");
    }
    set_term(cursesScreen);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) {
        set_escdelay(kEscapeDelayMilliseconds);
    }
    DefineCommonKeySequences();
    // The one refresh: curses enters its modes and the alternate screen now,
    // so that reading a key never makes it draw. It never draws again.
    wrefresh(stdscr);
    // After curses has set its own modes, which would bring flow control back.
    KeysNotFlowControl(inputDescriptor_);

    bool noColour = !environment.Variable("NO_COLOR").empty();
    sink_ = std::make_unique<DescriptorSink>(outputDescriptor_);
    presenter_ = std::make_unique<Presenter>(caps_, ColourModeFor(caps_.colours, noColour), *sink_);
    signals_.PrepareEmergencyReset(outputDescriptor_, LeaveBytes(), shellModes_);
    signals_.PrepareCursorStyleReset(caps_.resetCursorStyle);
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
        sizeRows = caps_.terminfoRows;
        sizeColumns = caps_.terminfoColumns;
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

void Terminal::ReadAvailableKeys(std::deque<KeyCode>& keys) {
    // All that came, decoded together: an Esc means something else when the
    // rest of an Alt combination or of a sequence came with it. Curses gives
    // the bytes of characters as they came; the program's own decoder reads them.
    std::vector<KeyEvent> events;
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr)) {
        events.push_back(code >= KEY_MIN ? KeyEvent::Function(KeyForCursesKey(code))
                                         : KeyEvent::Byte(static_cast<unsigned char>(code)));
    }
    keyDecoder_.Decode(events, keys);
}

void Terminal::ReleaseHeldKey(std::deque<KeyCode>& keys) {
    keyDecoder_.Release(keys);
}

}  // namespace vexaline
