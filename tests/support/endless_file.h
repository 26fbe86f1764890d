// A regular file with no end to speak of, for the cases where reading a data
// file must give way to a stop signal: a sparse file of zeros as long as the
// file system allows (a tebibyte, or a sixty-fourth of one), taking no room.
#pragma once

#include <string>

namespace vexaline::testing {

// Makes path such a file; returns an empty text, or what went wrong.
std::string MakeEndlessFile(const std::string& path);

}  // namespace vexaline::testing
