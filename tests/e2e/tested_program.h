// The program the end-to-end tests run: the build's own, or the one that
// VEXALINE_TESTED_PROGRAM names (the release build's static program, which
// ships).
#pragma once

#include <cstdlib>

namespace vexaline::e2e {

inline const char* TestedProgram() {
    const char* named = std::getenv("VEXALINE_TESTED_PROGRAM");
    return named != nullptr && *named != '\0' ? named : VEXALINE_BINARY;
}

}  // namespace vexaline::e2e
