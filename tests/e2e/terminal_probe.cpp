// A test-only program on the real terminal layer: it draws a fixed screen and
// shows the code of each key it reads, so that key decoding, sizes, resizes,
// signals and restoring the terminal are checked end to end on their own.
// Keys: Q ends normally, E ends with an error report, L throws an exception
// of the program's own (a std::out_of_range), A aborts, T throws an exception
// out of a function that may throw none, I and O pick
// the insert and overwrite cursor, P waits for a key for at most 0.3 seconds,
// B rings the bell, Z hides the cursor. Every key's code shows on row 10.
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/platform_error.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_run.h"
#include "platform/text_screen.h"

namespace vexaline {
namespace {

constexpr int kKeyRow = 10;
constexpr int kCountRow = 11;
constexpr int kPauseRow = 12;
constexpr int kRescueRow = 13;

void DrawFixedScreen(TextScreen& screen) {
    screen.SetColour(14, 4, 1);
    screen.MoveCursor(1, 1);
    screen.Write("PROBE FAMILY LINE");
    screen.WriteBlanks(63);
    screen.MoveCursor(2, 1);
    screen.Write("PROBE TITLE LINE");
    screen.WriteBlanks(64);
    screen.SetColour(11, 5);
    screen.MoveCursor(3, 1);
    screen.Write(Text{U'g', U'l', U'y', U'p', U'h', U' ', char32_t{16}, U' ', U'ü'});
    for (int colour = 0; colour < 16; ++colour) {
        screen.SetColour(colour, colour % 8 == 0 ? 7 : 0);
        screen.MoveCursor(5, 1 + colour * 2);
        screen.Write("#");
    }
    screen.SetColour(14, 4);
    screen.MoveCursor(25, 1);
    screen.Write("PROBE BOTTOM ROW");
    screen.WriteBlanks(64);
    screen.SetColour(7, 0);
    screen.MoveCursor(kKeyRow, 1);
    screen.Write("key:");
    screen.ShowCursor(true);
}

void ShowOnRow(TextScreen& screen, int row, const std::string& text) {
    screen.MoveCursor(row, 1);
    screen.Write(text);
    screen.WriteBlanks(30);
    screen.MoveCursor(kKeyRow, 5);
}

void RunProbe(Console& console) {
    TextScreen& screen = console.screen;
    DrawFixedScreen(screen);
    screen.MoveCursor(kKeyRow, 5);
    for (int count = 1;; ++count) {
        KeyCode key = console.keyboard.WaitForKeyPress();
        ShowOnRow(screen, kKeyRow, "key: " + std::to_string(key));
        ShowOnRow(screen, kCountRow, "count: " + std::to_string(count));
        switch (key) {
            case 'Q':
                return;
            case 'E':
                throw PlatformError(ErrorMessage::DeviceFault, "probe");
            case 'A':
                std::abort();
            case 'L':
                throw std::out_of_range("probe range");
            case 'T': {
                // What leaves a noexcept function is caught nowhere: std::terminate.
                std::function<void()> throwing = [] { throw std::logic_error("probe exception"); };
                [&]() noexcept { throwing(); }();
                break;
            }
            case 'I':
                screen.SetCursorShape(3, 7);
                break;
            case 'O':
                screen.SetCursorShape(6, 7);
                break;
            case 'B':
                console.display.Bell();
                break;
            case 'Z':
                screen.ShowCursor(false);
                break;
            case 'P': {
                std::optional<KeyCode> next =
                    console.keyboard.WaitForKeyPressUntil(console.clock.MonotonicSeconds() + 0.3);
                ShowOnRow(screen, kPauseRow,
                          next ? "pause key: " + std::to_string(*next) : "pause over");
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace
}  // namespace vexaline

int main() {
    using namespace vexaline;
    TerminalConsole platform;
    Console& console = platform.Bundle();
    // The rescue shows itself on the screen, where a test sees that it came
    // before the error report.
    return RunOnTerminal(
        platform.Device(), console, [&] { RunProbe(console); },
        [&] {
            console.screen.MoveCursor(kRescueRow, 1);
            console.screen.Write("PROBE RESCUED");
            return std::string("probe stopped");
        });
}
