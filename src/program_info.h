// What the program says of itself on --help and --version.
#pragma once

#include <filesystem>
#include <string>

namespace vexaline {

// The directory of the sample data files of the program at executable: its
// installed share/vexaline, or data/ of the source tree it was built in,
// whichever holds them; the installed one when neither does.
std::string SampleDataDirectory(const std::filesystem::path& executable);
// The same for the program that runs.
std::string RunningSampleDataDirectory();

// A screenful: what it does, keys, files (the samples in sampleDataDirectory),
// DF, exit statuses.
std::string HelpText(const std::string& sampleDataDirectory);
std::string VersionText();  // "vexaline " and the project's version, e.g. "vexaline 2.0.0"

}  // namespace vexaline
