// The text of a paste as the program takes it, whatever the terminal sent.
#pragma once

#include <string_view>

#include "platform/text.h"

namespace vexaline {

// The bytes of a paste (UTF-8, where a byte that is not is its code page 437
// character, as typed keys are read) as text: CR LF, CR and LF are each one
// line break, written "\n"; a tab is a blank; every other control character
// (Esc among them, so nothing in a paste can act as a key) is dropped.
Text PastedText(std::string_view bytes);

}  // namespace vexaline
