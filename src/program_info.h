// What the program says of itself on --help and --version.
#pragma once

#include <string>

namespace vexaline {

std::string HelpText();     // a screenful: what it does, keys, files, DF, exit statuses
std::string VersionText();  // "vexaline " and the project's version, e.g. "vexaline 2.0.0"

}  // namespace vexaline
