// The line on standard error after the report that a data file is missing:
// where the program looked, and the command that copies the sample files
// there, so that a first run in an empty directory shows the way on.
#pragma once

#include <string>
#include <vector>

namespace vexaline {

// missing: the data files the directory lacks, in the order they are read
// (LETTERS, FROM_WHO); each is copied from sampleDirectory. Paths in the
// command are quoted for the shell where they need it.
std::string CopySamplesHint(const std::string& directory, const std::vector<std::string>& missing,
                            const std::string& sampleDirectory);

}  // namespace vexaline
