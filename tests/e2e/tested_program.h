// The program the end-to-end tests run: the build's own, or the one that
// VEXALINE_TESTED_PROGRAM names (the release build's static program, which
// ships).
#pragma once

#include <cstdlib>
#include <string_view>

namespace vexaline::e2e {

inline const char* TestedProgram() {
    const char* named = std::getenv("VEXALINE_TESTED_PROGRAM");
    return named != nullptr && *named != '\0' ? named : VEXALINE_BINARY;
}

// Whether the program is built with the address sanitizer, as the tests are
// when they run their own build's program.
inline bool TestedProgramHasTheAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return std::string_view(TestedProgram()) == VEXALINE_BINARY;
#else
    return false;
#endif
}

}  // namespace vexaline::e2e
