// The numbered selection menu over LETTERS or FROM_WHO.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

struct FileChoice {
    int choice = 0;     // the digit pressed, or 0 for the add-your-own line
    int lineCount = 0;  // lines stored from line 1 on
    bool back = false;  // PgUp left the menu: nothing chosen, nothing loaded
};

// What PgUp does in a menu: nothing, like every key that is not a choice, or
// leave it for the screen before.
enum class MenuPgUp { Ignored, GoesBack };

// Lists the titles of the data file, takes a digit key, loads the chosen entry
// into lines from line 1 on (never beyond lines' capacity; lines past the
// entry keep what they held) and shows them. The add-your-own line loads
// nothing.
FileChoice ChooseFromFile(Console& console, const std::string& fileName, TextList& lines,
                          MenuPgUp pgUp = MenuPgUp::Ignored);

}  // namespace vexaline
