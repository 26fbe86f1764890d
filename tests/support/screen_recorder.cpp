#include "support/screen_recorder.h"

namespace vexaline::testing {

std::string RowText(const TextScreen& screen, int row, int firstColumn, int length) {
    Text text;
    for (int column = firstColumn; column < firstColumn + length; ++column) {
        text.push_back(screen.At(row, column).character);
    }
    text.erase(text.find_last_not_of(U' ') + 1);
    return ToUtf8(text);
}

std::string CellColours(const TextScreen& screen, int row, int column) {
    const Cell& cell = screen.At(row, column);
    return std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
}

}  // namespace vexaline::testing
