#include "terminal/output/frame_layout.h"

#include <gtest/gtest.h>

namespace vexaline {
namespace {

struct LayoutCase {
    int rows;
    int columns;
    bool fits;
    int firstModelRow;
    int rowOffset;
    int columnOffset;
};

TEST(FrameLayout, PlacesTheModelOnTheTerminal) {
    const LayoutCase cases[] = {
        {25, 80, true, 1, 0, 0},    // exactly the PC's screen
        {30, 100, true, 1, 2, 10},  // centred
        {26, 81, true, 1, 0, 0},    // an odd extra row or column rounds down
        {24, 80, true, 2, 0, 0},    // the family line is left out
        {24, 120, true, 2, 0, 20},  // ... centred across
        {23, 80, false, 1, 0, 0},   // too short
        {25, 79, false, 1, 0, 0},   // too narrow
        {20, 70, false, 1, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        FrameLayout layout = LayoutFor(c.rows, c.columns);
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        EXPECT_EQ(layout.fits, c.fits);
        if (c.fits) {
            EXPECT_EQ(layout.firstModelRow, c.firstModelRow);
            EXPECT_EQ(layout.rowOffset, c.rowOffset);
            EXPECT_EQ(layout.columnOffset, c.columnOffset);
        }
    }
}

}  // namespace
}  // namespace vexaline
