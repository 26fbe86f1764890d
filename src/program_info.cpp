#include "program_info.h"

namespace vexaline {

std::string HelpText() {
    return "Usage: vexaline [--help | --version]\n"
           "Writes a letter of complaint, screen by screen, from the data files LETTERS\n"
           "and FROM_WHO in the current directory.\n";
}

std::string VersionText() { return "vexaline 2.0.0\n"; }

}  // namespace vexaline
