// Building selection files for tests: lines joined with CR LF line ends.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexaline::testing {

// Each line followed by CR LF, as the data files are written.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

// A well-formed file of count entries: titles "Entry i", and for entry i one
// record holding linesPerEntry lines "Letter i line k".
std::string NumberedEntriesFile(int count, int linesPerEntry = 1);

}  // namespace vexaline::testing
