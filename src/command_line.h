// What the command line asks for: the letter (no argument), the help, the
// version, or nothing at all because it is wrong.
#pragma once

#include <span>
#include <string>

namespace vexaline {

inline constexpr const char* kUsage = "Usage: vexaline [--help | --version]";

struct CommandLine {
    enum class Action { RunLetter, ShowHelp, ShowVersion, Refuse };
    Action action = Action::RunLetter;
    // For Refuse: the line that names the first argument that is wrong.
    std::string error;
};

// arguments are those after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace vexaline
