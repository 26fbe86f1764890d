// A virtual terminal (libvterm, xterm-like) that is fed bytes and read back:
// a row's text, a cell's colours as PC colour numbers, the cursor, the
// alternate screen, the bell, bracketed paste.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace vexaline::e2e {

// A cell's look: PC colour numbers (-1 where the terminal's default colour
// shows) and the attributes that stand in for colours.
struct CellLook {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
};

// libvterm's cursor shapes.
inline constexpr int kBlockCursor = 1;
inline constexpr int kUnderlineCursor = 2;

class VirtualScreen {
  public:
    // reply receives what the terminal answers to the program's queries.
    // Without alternateScreen the terminal ignores the requests to enter and
    // leave the alternate screen, as GNU screen does by default and tmux with
    // alternate-screen off: what a program shows stays after it ends.
    VirtualScreen(int rows, int columns, std::function<void(std::string_view)> reply = {},
                  bool alternateScreen = true);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    void Feed(std::string_view bytes);
    void Resize(int rows, int columns);

    // Rows and columns from 1; text is UTF-8.
    std::string Text(int row, int column, int length) const;
    std::string Row(int row) const { return Text(row, 1, columns_); }
    std::string RowTrimmed(int row) const;
    CellLook Look(int row, int column) const;
    int CursorRow() const;
    int CursorColumn() const;
    bool CursorVisible() const { return cursorVisible_; }
    int CursorShape() const { return cursorShape_; }
    bool AlternateScreen() const { return alternateScreen_; }
    int Bells() const { return bells_; }
    // Whether the program has bracketed paste on (xterm's mode 2004), so that
    // this terminal would send a paste between its markers.
    bool BracketedPaste() const { return bracketedPaste_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Everything shown, one line per row without trailing blanks.
    std::string Dump() const;

  private:
    static int OnTermProp(int prop, void* value, void* user);
    static int OnBell(void* user);
    static void OnOutput(const char* bytes, std::size_t length, void* user);
    void NoteBracketedPaste(std::string_view bytes);

    int rows_;
    int columns_;
    std::function<void(std::string_view)> reply_;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    int cursorShape_ = kBlockCursor;
    bool alternateScreen_ = false;
    bool honoursAlternateScreen_ = true;
    std::string unfed_;  // the start of a request that may be cut off, until the rest comes
    int bells_ = 0;
    bool bracketedPaste_ = false;
    std::string modeTail_;  // the end of the bytes fed, where a mode request may begin
};

}  // namespace vexaline::e2e
