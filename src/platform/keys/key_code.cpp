/*
 * Sorts character keys from the rest by code range, then by display width.
 */
#include "platform/keys/key_code.h"

#include "platform/text/text.h"

namespace vexaline {

bool IsCharacterKey(KeyCode key) {
    return (key >= 32 && key <= 126) || key >= 160;
}

bool IsPrintableKey(KeyCode key) {
    // The range test comes first, so no negative code reaches the cast.
    return IsCharacterKey(key) && CharacterWidth(static_cast<char32_t>(key)) == 1;
}

}  // namespace vexaline
