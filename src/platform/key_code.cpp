/*
 * Tells which key codes type a character one cell wide.
 */
#include "platform/key_code.h"

#include "platform/text.h"

namespace vexaline {

bool IsPrintableKey(KeyCode key) {
    if (key >= 32 && key <= 126) {
        return true;
    }
    // Extended keys, being negative, stop here, before the unsigned cast.
    if (key < 160) {
        return false;
    }
    return CharacterWidth(static_cast<char32_t>(key)) == 1;
}

}  // namespace vexaline
