/*
 * Checks the parsing of command line arguments with a table that pairs each argument list with the
 * expected action and the exact error text.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexaline {
namespace {

TEST(ParseCommandLine, TakesOneOptionOrNoneAndNamesTheFirstWrongArgument) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<const char*> arguments;
        Action action;
        std::string error;
    };
    // Where two arguments are given, the first is a valid option, so the error must name the
    // second. A lone unknown word is reported as an option or as an argument depending on its
    // leading dash.
    for (const Case& c : {
             Case{{}, Action::RunLetter, ""},
             Case{{"--help"}, Action::ShowHelp, ""},
             Case{{"--version"}, Action::ShowVersion, ""},
             Case{{"--bogus"}, Action::Refuse, "vexaline: unknown option '--bogus'"},
             Case{{"-h"}, Action::Refuse, "vexaline: unknown option '-h'"},
             Case{{"LETTERS"}, Action::Refuse, "vexaline: unexpected argument 'LETTERS'"},
             Case{{"--help", "--version"},
                  Action::Refuse,
                  "vexaline: unexpected argument '--version'"},
             Case{{"--version", "-x"}, Action::Refuse, "vexaline: unexpected argument '-x'"},
         }) {
        CommandLine parsed = ParseCommandLine(c.arguments);
        // The expected error labels a failure; it is empty for the accepted cases.
        EXPECT_EQ(parsed.action, c.action) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace vexaline
