/*
 * Centres the model on the terminal, or returns the default layout, whose fits is false, when it
 * is too small.
 */
#include "terminal/output/frame_layout.h"

#include "platform/screen/text_screen.h"

namespace vexaline {

FrameLayout LayoutFor(int terminalRows, int terminalColumns) {
    FrameLayout layout;
    if (terminalColumns < kScreenColumns || terminalRows < kScreenRows - 1) {
        return layout;
    }
    layout.fits = true;
    layout.columnOffset = (terminalColumns - kScreenColumns) / 2;
    if (terminalRows == kScreenRows - 1) {
        layout.firstModelRow = 2;
        layout.rowOffset = 0;
    } else {
        // 30 rows give 5 / 2 = 2, the odd row falling below.
        layout.rowOffset = (terminalRows - kScreenRows) / 2;
    }
    return layout;
}

}  // namespace vexaline
