// The key-help bar on rows 24 and 25.
#pragma once

#include "platform/platform.h"

namespace vexaline {

// Which entry the help bar's row 24 names the keys of. The numbers are the
// modes' own; EditLineOnly has no message on row 24.
enum class HelpBarMode : int {
    FirstDestination = 1,
    NextDestination = 2,
    Attention = 3,
    BlockEditor = 4,
    AddressForm = 5,
    EditLineOnly = 6,
    LetterDate = 7,
};

// Draws the help bar of a mode; leaves the text colours in force and the
// cursor hidden.
void ShowHelpBar(Console& console, HelpBarMode mode);

// Blanks rows 24 and 25 in the colours in force and hides the cursor; the
// help bar and "Press any key to continue..." start from it.
void BlankBottomRows(TextScreen& screen);

}  // namespace vexaline
