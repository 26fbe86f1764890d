/*
 * Judges the first argument before it counts the rest, so "-x --help" is refused for "-x", while
 * "--help -x" is refused for "-x" as an unexpected argument.
 */
#include "command_line.h"

#include <string_view>

namespace vexaline {

namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

CommandLine Refused(std::string_view argument, bool takenAsOption) {
    const char* what = takenAsOption ? "unknown option" : "unexpected argument";
    return {CommandLine::Action::Refuse,
            std::string("vexaline: ") + what + " '" + std::string(argument) + "'"};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
    if (arguments.empty()) {
        // The defaults stand: RunLetter and an empty error.
        return {};
    }
    std::string_view first = arguments[0];
    if (first != kHelpOption && first != kVersionOption) {
        // A lone "-" counts as an option; an empty argument does not.
        return Refused(first, first.starts_with('-'));
    }
    if (arguments.size() > 1) {
        return Refused(arguments[1], false);  // one option at a time
    }
    return {first == kHelpOption ? CommandLine::Action::ShowHelp : CommandLine::Action::ShowVersion,
            {}};
}

}  // namespace vexaline
