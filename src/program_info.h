// What the program says of itself on --help and --version.
#pragma once

#include <string>

namespace vexaline {

// The directory of the sample data files of the program that runs, as it was
// built (nothing is looked for): data/ of the source tree for the build
// tree's program, the installed samples for an installed one.
std::string RunningSampleDataDirectory();

// A screenful: what it does, keys, files (the samples in sampleDataDirectory),
// DF, exit statuses.
std::string HelpText(const std::string& sampleDataDirectory);
std::string VersionText();  // "vexaline " and the project's version, e.g. "vexaline 2.0.0"

}  // namespace vexaline
