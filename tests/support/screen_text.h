// A model screen's rows read as text and its cells' colours as "fg/bg": the
// one way every screen test reads what the program drew; and marks a test
// paints on it to see later which cells the program drew again.
#pragma once

#include <string>

#include "platform/screen/text_screen.h"

namespace vexaline::testing {

// A stretch of a row as UTF-8, every cell as it stands (all 80 by default).
std::string RowCells(const TextScreen& screen, int row, int firstColumn = 1,
                     int length = kScreenColumns);
// The same stretch without its trailing blanks.
std::string RowText(const TextScreen& screen, int row, int firstColumn = 1,
                    int length = kScreenColumns);
// "fg/bg" of one cell, as in "11/5".
std::string CellColours(const TextScreen& screen, int row, int column);

// Paints columns first to last of a row with their characters in another
// colour, leaving the colours in force and the cursor as they were.
void Recolour(TextScreen& screen, int row, int firstColumn, int lastColumn, int foreground,
              int background);

// Fills a stretch of a row with one character in one colour, as above.
void Fill(TextScreen& screen, int row, int firstColumn, int lastColumn, char32_t character,
          int foreground, int background);

// The columns of a row whose cell has these colours, as "5-9,12".
std::string ColumnsInColour(const TextScreen& screen, int row, int foreground, int background);

}  // namespace vexaline::testing
