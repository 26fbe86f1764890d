// The key-help bar on rows 24 and 25: row 24 names the keys of the current
// entry, in the words of the screen that shows it; row 25 always explains the
// field editor's keys.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace vexaline {

// Draws the help bar with message on row 24 from column 1 (at most 80
// characters; an empty one leaves the row blank); leaves the text colours in
// force and the cursor hidden.
void ShowHelpBar(Platform& platform, std::string_view message);

// Blanks rows 24 and 25 in the colours in force and hides the cursor; the
// help bar and "Press any key to continue..." start from it.
void BlankBottomRows(TextScreen& screen);

}  // namespace vexaline
