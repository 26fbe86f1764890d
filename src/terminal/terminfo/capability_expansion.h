// The expansion of a parametrised terminfo string by the program itself, as
// unibilium's formatter would make it: parameters, constants, variables,
// arithmetic, conditionals and printf's conversions. It is the program's
// own, so that the start neither waits for printf nor brings in the pages of
// the C library that only printf reads; the tests hold it to unibilium's
// expansion of every string of the entries they use.
#pragma once

#include <string>
#include <string_view>

namespace vexaline {

// The capability must be safe (CapabilityForm::safe): then nothing here can
// trap, run long or give more than kLongestExpansion bytes.
void AppendExpansion(std::string& out, std::string_view capability, int first, int second);

}  // namespace vexaline
