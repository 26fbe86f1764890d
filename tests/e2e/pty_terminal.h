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

struct VTerm;
struct VTermScreen;

namespace vexaline::e2e {

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    int rows = 25;
    int columns = 80;
    // Added to a small clean environment of TERM=xterm-256color, PATH and HOME;
    // a value here replaces those.
    std::map<std::string, std::string> environment;
    std::string workingDirectory;  // empty: the test's own
};

// A launch of the program at path in a terminal of the given size.
Launch LaunchOf(std::string program, int rows = 25, int columns = 80);

// A cell's look: PC colour numbers (-1 where the terminal's default colour
// shows) and the attributes that stand in for colours.
struct CellLook {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
};

// What the keys send, as xterm-256color sends them in keypad mode.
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
inline constexpr std::string_view F10 = "\x1b[21~";
}  // namespace Keys

inline constexpr double kDefaultWait = 10.0;  // seconds; only a failing test waits this long

class PtyTerminal {
  public:
    explicit PtyTerminal(const Launch& launch);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Sends bytes as the terminal would for typed keys (see Keys).
    void Type(std::string_view bytes);

    // The screen, rows and columns from 1. Text is UTF-8.
    std::string Row(int row) const;
    std::string RowTrimmed(int row) const;
    std::string Text(int row, int column, int length) const;
    CellLook Look(int row, int column) const;
    int CursorRow() const;
    int CursorColumn() const;
    bool CursorVisible() const { return cursorVisible_; }
    int CursorShape() const { return cursorShape_; }  // libvterm's VTERM_PROP_CURSORSHAPE
    bool AlternateScreen() const { return alternateScreen_; }
    int Bells() const { return bells_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Everything shown, one line per row without trailing blanks: for failure messages.
    std::string Dump() const;
    // All bytes the program has written so far.
    const std::string& Output() const { return output_; }

    // Reads what the program writes until the condition holds; false when
    // the timeout or the program's end comes first.
    bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds = kDefaultWait);
    bool WaitForText(int row, int column, std::string_view text,
                     double timeoutSeconds = kDefaultWait);
    // Waits for the text anywhere on the row.
    bool WaitForRowContaining(int row, std::string_view text, double timeoutSeconds = kDefaultWait);
    // Waits until the program has written nothing more for a moment; only for
    // checking that something does NOT appear.
    void Drain(double quietSeconds);

    void Resize(int rows, int columns);
    void SendSignal(int signal);
    // Closes the master side: the program's terminal hangs up.
    void CloseMaster();
    // Reads the rest of the output and the exit status (as waitpid gives it);
    // -1 if the program has not ended in time.
    int WaitForExit(double timeoutSeconds = kDefaultWait);

    // Whether the pseudo-terminal's modes are as they were before the program started.
    bool ModesRestored() const;

  private:
    bool ReadOnce(int timeoutMilliseconds);
    static int OnTermProp(int prop, void* value, void* user);
    static int OnBell(void* user);
    static void OnOutput(const char* bytes, std::size_t length, void* user);

    int master_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    int status_ = -1;
    bool outputClosed_ = false;
    int rows_;
    int columns_;
    termios initialModes_{};
    termios finalModes_{};
    bool haveFinalModes_ = false;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    int cursorShape_ = 0;
    bool alternateScreen_ = false;
    int bells_ = 0;
    std::string output_;
};

// Exit status helpers for WaitForExit's result.
bool ExitedWith(int waitStatus, int code);
bool KilledBy(int waitStatus, int signal);

}  // namespace vexaline::e2e
