/*
 * Turns one screen row into a string of legend letters, comparing each cell's "fg/bg" text with
 * the legend entries in order, so the first of two entries with equal colours wins.
 */
#include "support/screen_grid.h"

namespace vexaline::testing {

std::string ColourMask(const TextScreen& screen, int row, const ColourLegend& legend) {
    std::string mask;
    for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        std::string pair = std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
        char letter = '?';
        for (const auto& [candidate, colours] : legend) {
            if (colours == pair) {
                letter = candidate;
                break;
            }
        }
        mask.push_back(letter);
    }
    if (!legend.empty()) {
        // Without any other letter, find_last_not_of gives npos, and npos + 1 wraps to 0, which
        // empties the mask.
        mask.erase(mask.find_last_not_of(legend.front().first) + 1);
    }
    return mask;
}

}  // namespace vexaline::testing
