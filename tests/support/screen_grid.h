// Reading a screen model as text and colour grids, so that screen tests can
// state rows as they look: the characters, and under them one letter per cell
// naming its colour pair through a legend.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/screen/text_screen.h"
#include "support/screen_text.h"

namespace vexaline::testing {

// Letters for colour pairs ("fg/bg"); the first entry is the usual colour of
// the screen, which the masks leave off at the end of a row.
using ColourLegend = std::vector<std::pair<char, std::string>>;

// One letter per cell of the row ('?' for a pair the legend lacks), without
// the trailing cells that have the legend's first colour pair.
std::string ColourMask(const TextScreen& screen, int row, const ColourLegend& legend);

}  // namespace vexaline::testing
