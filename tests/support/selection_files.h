// Building selection files for tests: lines joined with CR LF line ends
// (or line feeds alone).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexaline::testing {

// Each line followed by CR LF, as the data files are written.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

// The same bytes with every CR LF turned into a line feed alone, as a file
// saved with Unix line ends holds them.
std::string WithLineFeedEnds(std::string_view crLfBytes);

// A well-formed file of count entries: titles "Entry i", and for entry i one
// record holding linesPerEntry lines "Letter i line k".
std::string NumberedEntriesFile(int count, int linesPerEntry = 1);

}  // namespace vexaline::testing
