// The end-to-end harness: starts a program in a pseudo-terminal of a chosen
// size, feeds what it writes into a virtual terminal (libvterm) and reads the
// screen back: a row's text, a cell's colours as PC colour numbers, the
// cursor, the alternate screen. Waits are for a state, with a timeout.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <termios.h>

#include "virtual_screen.h"

namespace vexaline::e2e {

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    int rows = 25;
    int columns = 80;
    // Added to a small clean environment of TERM=xterm-256color, PATH and HOME;
    // a value here replaces those.
    std::map<std::string, std::string> environment;
    std::string workingDirectory;     // empty: the test's own
    std::vector<int> blockedSignals;  // blocked when the program starts
    // Run the program as a job of a small shell, so that Ctrl-Z really stops
    // it: the shell then writes kJobStopped and continues the job at the next
    // byte typed.
    bool underJobControl = false;
    // false: the terminal ignores the alternate screen (GNU screen's default,
    // tmux with alternate-screen off), so what is shown last stays.
    bool alternateScreen = true;
    // A descriptor of the test's to be the program's standard error instead
    // of the terminal (-1: the terminal).
    int standardError = -1;
};

inline constexpr std::string_view kJobStopped = "[job stopped]";

// How often a piece stands in a text (kJobStopped in the output, say).
std::size_t CountOf(const std::string& text, std::string_view piece);

// A launch of the program at path in a terminal of the given size.
Launch LaunchOf(std::string program, int rows = 25, int columns = 80);

// What the keys send, as xterm-256color sends them in keypad mode. After
// Keys::Esc, wait for its effect on the screen before typing on: a lone Esc is
// told from the start of a sequence only after a short delay, so a key sent
// at once after it would read as part of a sequence.
namespace Keys {
inline constexpr std::string_view Enter = "\r";
inline constexpr std::string_view Esc = "\x1b";
inline constexpr std::string_view Backspace = "\x7f";
inline constexpr std::string_view Tab = "\t";
inline constexpr std::string_view Up = "\x1bOA";
inline constexpr std::string_view Down = "\x1bOB";
inline constexpr std::string_view Right = "\x1bOC";
inline constexpr std::string_view Left = "\x1bOD";
inline constexpr std::string_view Home = "\x1bOH";
inline constexpr std::string_view End = "\x1bOF";
inline constexpr std::string_view Insert = "\x1b[2~";
inline constexpr std::string_view Delete = "\x1b[3~";
inline constexpr std::string_view PgUp = "\x1b[5~";
inline constexpr std::string_view PgDn = "\x1b[6~";
inline constexpr std::string_view F1 = "\x1bOP";
inline constexpr std::string_view F2 = "\x1bOQ";
inline constexpr std::string_view F10 = "\x1b[21~";
}  // namespace Keys

// The program's pauses after the date and the attention line (1.5 and 0.5 s)
// end at the first key and use it up. Typed with the Enter that ends the entry,
// this key spares a test that is not about the pause the wait; no screen after
// a pause acts on it (F1 would open the help there), so even a key that came
// too late would change nothing.
inline constexpr std::string_view kEndThePause = Keys::F2;

inline constexpr double kDefaultWait = 10.0;  // seconds; only a failing test waits this long

class PtyTerminal {
  public:
    explicit PtyTerminal(const Launch& launch);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Sends bytes as the terminal would for typed keys (see Keys).
    void Type(std::string_view bytes);
    // Sends a paste as the terminal would: between the markers of bracketed
    // paste where the program has turned it on, as typed bytes where not.
    void Paste(std::string_view text);

    // What the terminal shows.
    const VirtualScreen& Screen() const { return screen_; }
    // The same, for short: rows and columns from 1, text in UTF-8.
    std::string Row(int row) const { return screen_.Row(row); }
    std::string RowTrimmed(int row) const { return screen_.RowTrimmed(row); }
    std::string Text(int row, int column, int length) const {
        return screen_.Text(row, column, length);
    }
    CellLook Look(int row, int column) const { return screen_.Look(row, column); }
    int CursorRow() const { return screen_.CursorRow(); }
    int CursorColumn() const { return screen_.CursorColumn(); }
    bool CursorVisible() const { return screen_.CursorVisible(); }
    int CursorShape() const { return screen_.CursorShape(); }  // kBlockCursor, kUnderlineCursor
    bool AlternateScreen() const { return screen_.AlternateScreen(); }
    int Bells() const { return screen_.Bells(); }
    bool BracketedPaste() const { return screen_.BracketedPaste(); }
    std::string Dump() const { return screen_.Dump(); }
    // All bytes the program has written so far.
    const std::string& Output() const { return output_; }

    // Reads what the program writes until the condition holds; false when
    // the timeout or the program's end comes first.
    bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds = kDefaultWait);
    bool WaitForText(int row, int column, std::string_view text,
                     double timeoutSeconds = kDefaultWait);
    // Waits for the text anywhere on the row.
    bool WaitForRowContaining(int row, std::string_view text, double timeoutSeconds = kDefaultWait);

    void Resize(int rows, int columns);
    void SendSignal(int signal);
    // The process started in the terminal (the program, or the shell it runs under).
    pid_t Pid() const { return child_; }
    // Closes the master side: the program's terminal hangs up.
    void CloseMaster();
    // Takes what the program has written so far, without waiting.
    void TakeOutput();
    // Reads the rest of the output and the exit status (as waitpid gives it);
    // -1 if the program has not ended in time.
    int WaitForExit(double timeoutSeconds = kDefaultWait);

    // Whether the pseudo-terminal's modes are as they were before the program started.
    bool ModesRestored() const;
    // Whether the modes are now as they were before the program started.
    bool ModesAsAtStart() const;

  private:
    bool ReadOnce(int timeoutMilliseconds);

    int master_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    int status_ = -1;
    bool outputClosed_ = false;
    termios initialModes_{};
    termios finalModes_{};
    bool haveFinalModes_ = false;
    std::string output_;
    VirtualScreen screen_;
};

// Waits until the condition holds (another process's state: a file, a
// signal pending), looking every few milliseconds; false when the time ran out.
bool WaitForState(const std::function<bool()>& condition, double timeoutSeconds = kDefaultWait);

// Exit status helpers for WaitForExit's result.
bool ExitedWith(int waitStatus, int code);
bool KilledBy(int waitStatus, int signal);

}  // namespace vexaline::e2e
