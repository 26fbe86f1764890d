// The box of next destinations that follows every delivery.
#include "workflow/delivery/destination_box.h"

#include <array>
#include <string_view>

#include "widgets/palette.h"

namespace vexaline {
namespace {

constexpr int kBoxColumn = 22;
constexpr int kBoxTopRow = 5;
constexpr int kBoxWidth = 36;

constexpr std::array<std::string_view, 5> kBoxTexts = {
    " You may send data to...            ", "   A new file, add a new file name. ",
    "   The screen, enter CON.           ", "   The printer, enter PRN.          ",
    "   Or, end the program, enter END.  ",
};

}  // namespace

void ShowDestinationBox(Platform& platform) {
    TextScreen& screen = platform.screen;
    screen.SetColour(palette::kDestinationBox);
    int row = kBoxTopRow;
    // The cursor stays hidden while the box's top and texts are drawn.
    screen.MoveCursor(row++, kBoxColumn);
    screen.ShowCursor(false);
    screen.WriteBlanks(kBoxWidth);
    screen.LineEnd();
    for (std::string_view text : kBoxTexts) {
        screen.MoveCursor(row++, kBoxColumn);
        screen.WriteLine(text);
    }
    screen.MoveCursor(row, kBoxColumn);
    screen.ShowCursor(true);
    screen.WriteBlanks(kBoxWidth);
    screen.LineEnd();
}

}  // namespace vexaline
