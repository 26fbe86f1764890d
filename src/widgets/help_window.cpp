// The help window: a framed box in the middle of the text window, the keys in
// yellow beside what they do in white, on blue. The screen under it is kept
// whole and given back when a key closes it.
#include "widgets/help_window.h"

#include <stdexcept>

#include "platform/text_screen.h"

namespace vexaline {

namespace {

constexpr std::string_view kClosing = "Press any key to go back";

// The window spans columns 5 to 76; its text starts two columns in.
constexpr int kWindowColumn = 5;
constexpr int kWindowWidth = 72;
constexpr int kTextColumn = kWindowColumn + 3;
// Above and below the lines: the frame, one empty row, and at the bottom the
// closing line and the frame. The window stands in rows 3 to 23, clear of
// the help bar.
constexpr int kRowsAroundLines = 5;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 23;

constexpr ColourPair kWindowColours{PcColour::White, PcColour::Blue};
constexpr ColourPair kKeyColours{PcColour::Yellow, PcColour::Blue};

constexpr char32_t kTopLeft = U'┌';
constexpr char32_t kTopRight = U'┐';
constexpr char32_t kBottomLeft = U'└';
constexpr char32_t kBottomRight = U'┘';
constexpr char32_t kHorizontal = U'─';
constexpr char32_t kVertical = U'│';

// The screen as it was before the window, given back however the wait ends.
class KeptScreen {
  public:
    explicit KeptScreen(TextScreen& screen) : screen_(screen), kept_(screen) {}
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;
    ~KeptScreen() { screen_.RestoreFrom(kept_); }

  private:
    TextScreen& screen_;
    TextScreen kept_;
};

void CheckThePageFits(const HelpPage& page) {
    bool fits = static_cast<int>(page.lines.size()) <= kMostHelpLines &&
                static_cast<int>(ToText(page.title).size()) <= kWindowWidth - 6;
    for (const HelpLine& line : page.lines) {
        int keys = static_cast<int>(ToText(line.keys).size());
        int meaning = static_cast<int>(ToText(line.meaning).size());
        fits = fits && (line.keys.empty() ? meaning <= kHelpProseWidth
                                          : keys <= kHelpKeysWidth && meaning <= kHelpMeaningWidth);
    }
    if (!fits) {
        throw std::logic_error("ShowHelpWindow: the page \"" + std::string(page.title) +
                               "\" does not fit its window");
    }
}

// A row of the window: the frame's sides and blanks between them.
void DrawEmptyRow(TextScreen& screen, int row) {
    screen.MoveCursor(row, kWindowColumn);
    screen.Write(Text(1, kVertical) + Text(kWindowWidth - 2, U' ') + Text(1, kVertical));
}

// The frame's top with the title in it, centred.
void DrawTop(TextScreen& screen, int row, std::string_view title) {
    Text top = Text(1, kTopLeft) + Text(kWindowWidth - 2, kHorizontal) + Text(1, kTopRight);
    Text framedTitle = U" " + ToText(title) + U" ";
    top.replace((top.size() - framedTitle.size()) / 2, framedTitle.size(), framedTitle);
    screen.MoveCursor(row, kWindowColumn);
    screen.Write(top);
}

void DrawBottom(TextScreen& screen, int row) {
    screen.MoveCursor(row, kWindowColumn);
    screen.Write(Text(1, kBottomLeft) + Text(kWindowWidth - 2, kHorizontal) +
                 Text(1, kBottomRight));
}

void DrawLine(TextScreen& screen, int row, const HelpLine& line) {
    DrawEmptyRow(screen, row);
    screen.MoveCursor(row, kTextColumn);
    if (!line.keys.empty()) {
        screen.SetColour(kKeyColours);
        screen.Write(line.keys);
        screen.SetColour(kWindowColours);
        screen.MoveCursor(row, kTextColumn + kHelpKeysWidth + 1);
    }
    screen.Write(line.meaning);
}

void DrawWindow(TextScreen& screen, const HelpPage& page) {
    const int lines = static_cast<int>(page.lines.size());
    const int height = lines + kRowsAroundLines;
    int row = kFirstRow + (kLastRow - kFirstRow + 1 - height) / 2;
    screen.ShowCursor(false);
    screen.SetColour(kWindowColours);
    DrawTop(screen, row++, page.title);
    DrawEmptyRow(screen, row++);
    for (const HelpLine& line : page.lines) {
        DrawLine(screen, row++, line);
    }
    DrawEmptyRow(screen, row++);
    DrawEmptyRow(screen, row);
    screen.SetColour(kKeyColours);
    screen.MoveCursor(row++, CentredColumn(kClosing.size()));
    screen.Write(kClosing);
    screen.SetColour(kWindowColours);
    DrawBottom(screen, row);
}

}  // namespace

bool IsHelpKey(KeyCode key) {
    return key == Key::F1 || key == Key::CtrlG;
}

void ShowHelpWindow(Console& console, const HelpPage& page) {
    CheckThePageFits(page);
    KeptScreen kept(console.screen);
    DrawWindow(console.screen, page);
    console.keyboard.WaitForKeyPress();
}

KeyCode HelpKeyboard::WaitForKeyPress() {
    for (;;) {
        KeyCode key = console_.keyboard.WaitForKeyPress();
        if (!IsHelpKey(key)) {
            return key;
        }
        ShowHelpWindow(console_, page_);
    }
}

}  // namespace vexaline
