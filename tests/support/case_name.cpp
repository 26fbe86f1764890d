/*
 * Builds test names of ASCII letters and digits from descriptions and key codes; a key's script
 * name goes through the same word joining as a description.
 */
#include "support/case_name.h"

#include "support/key_script.h"

namespace vexaline::testing {

namespace {

bool IsAsciiLetterOrDigit(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

}  // namespace

// Different descriptions can give one name: "a-b" and "a b" both become AB.
std::string TestNameOf(std::string_view description) {
    std::string name;
    bool wordStarts = true;
    for (char character : description) {
        if (!IsAsciiLetterOrDigit(character)) {
            wordStarts = true;
            continue;
        }
        if (wordStarts && character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
        name += character;
        // A digit also uses up the word start, so "2nd key" becomes 2ndKey.
        wordStarts = false;
    }
    return name;
}

std::string TestNameOfKey(KeyCode key) {
    std::string name = KeyName(key);
    if (!name.starts_with('#')) {
        return TestNameOf(name);
    }
    // The sign is spelled out because a minus cannot stand in a test name, and codes 5 and -5 must
    // differ.
    return key < 0 ? "CodeMinus" + std::to_string(-key) : "Code" + std::to_string(key);
}

}  // namespace vexaline::testing
