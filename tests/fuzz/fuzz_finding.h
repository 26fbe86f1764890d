// How a fuzzer reports a broken rule: the rule on standard error, then an
// abort, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vexaline::fuzzing {

[[noreturn]] inline void Finding(std::string_view what) {
    std::fprintf(stderr, "rule broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Only a literal: a message built for every check would cost more than the check.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        Finding(what);
    }
}

}  // namespace vexaline::fuzzing
