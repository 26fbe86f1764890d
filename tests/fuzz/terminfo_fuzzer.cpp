// libFuzzer target over terminfo entries, which are outside input: the bytes
// are read as a compiled entry, as a file of the terminfo database holds it.
// Whatever they are, reading them ends; every parametrised string kept
// expands, with every parameter the program can pass, to at most
// kLongestExpansion bytes and to what unibilium's formatter makes of it (the
// program's own expansion against the library's, which a string kept cannot
// make trap); the key strings read typed bytes into keys; and
// where the entry can place the cursor and clear the screen, the presenter
// draws a first screen and a change of it. A division the formatter would
// trap on ends in a crash, a field of two thousand million blanks in
// libFuzzer's timeout: both are findings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_finding.h"
#include "platform/screen/text_screen.h"
#include "support/unibilium_expansion.h"
#include "terminal/keys/key_sequences.h"
#include "terminal/output/colour_map.h"
#include "terminal/output/output_sink.h"
#include "terminal/output/presenter.h"
#include "terminal/terminfo/capability_form.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {
namespace {

using fuzzing::Require;
using testing::ExpandedByUnibilium;

// The largest rows, columns and counts the presenter passes (it takes a
// larger terminal to be this large).
constexpr int kLastRow = 1023;
constexpr int kLastColumn = 2047;

void RequireShort(const std::string& capability, int first, int second = 0) {
    std::string expanded = ExpandCapability(capability, first, second);
    Require(expanded.size() <= kLongestExpansion, "an expansion longer than the longest allowed");
    Require(expanded == ExpandedByUnibilium(capability, first, second),
            "an expansion other than unibilium's");
}

void ExpandEverything(const TerminalCapabilities& caps) {
    for (auto [row, column] : {std::pair{0, 0}, {24, 79}, {kLastRow, kLastColumn}}) {
        RequireShort(caps.cursorAddress, row, column);
    }
    for (int count : {0, 1, 80, kLastColumn + 1}) {
        RequireShort(caps.columnAddress, count);
        RequireShort(caps.cursorRightBy, count);
        RequireShort(caps.cursorLeftBy, count);
        RequireShort(caps.eraseCharacters, count);
    }
    for (int colour = 0; colour < 16; ++colour) {
        RequireShort(caps.setForeground, colour);
        RequireShort(caps.setBackground, colour);
    }
    for (int style : {1, 3}) {
        RequireShort(caps.setCursorStyle, style);
    }
}

void ReadKeys(const TerminalEntry& entry, const TerminalCapabilities& caps) {
    KeySequences sequences(entry.KeyStrings(), caps.pasteStart);
    std::vector<KeyEvent> events;
    sequences.Read("\x1b[A\x1bOPab\x1b[21~\xc3\xbc\x1b[1;5D\x1b", false, events);
    sequences.Read("\x1b", true, events);
}

struct CountingSink final : OutputSink {
    void Write(std::string_view bytes) override { written += bytes.size(); }
    std::size_t written = 0;
};

// A first screen of the program's kind, then a change that is planned for.
void Present(const TerminalCapabilities& caps) {
    CountingSink sink;
    Presenter presenter(caps, ColourModeFor(caps.colours, false), sink);
    TextScreen screen;
    screen.SetColour(14, 4, 1);
    screen.Clear();
    screen.Write("Title");
    screen.SetTextWindow(3, 24);
    screen.SetColour(11, 5);
    screen.Clear();
    screen.MoveCursor(10, 20);
    screen.Write("Some text \x10 here");
    screen.MoveCursor(22, 36);
    screen.SetColour(7, 0);
    screen.WriteBlanks(8);
    screen.MoveCursor(22, 36);
    screen.ShowCursor(true);
    presenter.Present(screen);
    screen.SetColour(15, 0);
    screen.Clear();
    screen.MoveCursor(12, 1);
    screen.Write("Other text");
    screen.SetCursorShape(3, 7);
    presenter.Present(screen);
    presenter.Resize(30, 100);
    presenter.Present(screen);
    Require(sink.written > 0, "nothing drawn");
}

}  // namespace
}  // namespace vexaline

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexaline;
    std::optional<TerminalEntry> entry =
        TerminalEntry::FromCompiled(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entry) {
        return 0;
    }
    TerminalCapabilities caps = entry->Capabilities();
    ExpandEverything(caps);
    ReadKeys(*entry, caps);
    if (!caps.cursorAddress.empty() && !caps.clearScreen.empty()) {
        Present(caps);
    }
    return 0;
}
