// Where the 80x25 model lies on a terminal of a given size.
#pragma once

namespace vexaline {

struct FrameLayout {
    bool fits = false;      // false: the terminal is too small; a notice asks for more room
    int firstModelRow = 1;  // 2 on a terminal of exactly 24 rows: row 1 is left out
    int rowOffset = 0;      // terminal row (from 0) that shows firstModelRow
    int columnOffset = 0;   // terminal column (from 0) that shows model column 1
};

// At least 80x25: centred. At least 80 columns and exactly 24 rows: model rows
// 2 to 25, centred across. Anything smaller does not fit.
FrameLayout LayoutFor(int terminalRows, int terminalColumns);

}  // namespace vexaline
