// unibilium's own expansion of a parametrised capability: the reference the
// program's expansion is held to, in the unit tests and the terminfo fuzzer.
// (Header only: it needs unibilium, which only the tests of the terminal link.)
#pragma once

#include <cstddef>
#include <string>

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

namespace vexaline::testing {

inline std::string ExpandedByUnibilium(const std::string& capability, int first, int second) {
    // %i counts the parameters up in place: each run gets its own.
    auto run = [&](char* out, std::size_t room) {
        unibi_var_t parameters[9];
        for (unibi_var_t& parameter : parameters) {
            parameter = unibi_var_from_num(0);
        }
        parameters[0] = unibi_var_from_num(first);
        parameters[1] = unibi_var_from_num(second);
        return unibi_run(capability.c_str(), parameters, out, room);
    };
    char none = 0;
    std::string out(run(&none, 0), '\0');
    run(out.data(), out.size());
    return out;
}

}  // namespace vexaline::testing
