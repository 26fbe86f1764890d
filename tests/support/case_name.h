// Names of the cases of parameterised tests: readable, and the same in every
// build (never gtest's default, the parameter's bytes, padding included).
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/key_code.h"

namespace vexaline::testing {

// A description as a test name: its words, each begun in upper case, joined;
// anything but ASCII letters and digits parts words ("a single-byte key" is
// ASingleByteKey, "BigShotsLetter" stays as it is).
std::string TestNameOf(std::string_view description);

// A key as a test name: its name in key scripts (Enter, F10), else its code
// (Code65, CodeMinus255).
std::string TestNameOfKey(KeyCode key);

// The name generator of a table whose cases carry a description in `name`.
struct ByCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestNameOf(info.param.name);
    }
};

}  // namespace vexaline::testing
