/*
 * Checks that colour and attribute sequences added one after another come out as a single sequence
 * with their parameters joined by semicolons, while other pieces pass through unchanged and in
 * order. Each table row feeds its pieces to a fresh SgrJoiner that writes into a string.
 */
#include "platform/terminal/sgr_joiner.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"

namespace vexaline {
namespace {

struct JoinCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string expected;
};

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

class SgrJoinerTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(SgrJoinerTest, JoinsNeighbouringSgrSequencesOnly) {
    const JoinCase& c = GetParam();
    // The "<" must survive: the joiner may only add to what the string already holds.
    std::string out = "<";
    {
        // The inner block ends the joiner's life before out is compared, so anything written as
        // late as its destructor still counts.
        SgrJoiner joiner(out);
        for (const std::string& piece : c.pieces) {
            joiner.Add(piece);
        }
    }
    EXPECT_EQ(out, "<" + c.expected);
}

// In the trailer row the byte after "m" keeps the reset from being extended: it stays without a 0,
// yet 37 and 40 still join behind it.
INSTANTIATE_TEST_SUITE_P(
    Pieces, SgrJoinerTest,
    ::testing::Values(
        JoinCase{"one", {"\033[93m"}, "\033[93m"},
        JoinCase{"colours", {"\033[93m", "\033[41m"}, "\033[93;41m"},
        JoinCase{"256", {"\033[38;5;100m", "\033[48;5;20m"}, "\033[38;5;100;48;5;20m"},
        // An empty list is a reset; joined, it has to be spelled out.
        JoinCase{"reset alone", {"\033[m"}, "\033[m"},
        JoinCase{"reset first", {"\033[m", "\033[1m", "\033[33m"}, "\033[0;1;33m"},
        JoinCase{"reset later", {"\033[1m", "\033[m"}, "\033[1;0m"},
        // A reset that selects a character set first keeps it in front.
        JoinCase{"prefixed reset", {"\033(B\033[m", "\033[37m", "\033[40m"}, "\033(B\033[0;37;40m"},
        JoinCase{"trailer", {"\033[m\017", "\033[37m", "\033[40m"}, "\033[m\017\033[37;40m"},
        JoinCase{"not sgr", {"\033[37m", "\033|F7", "\033[40m"}, "\033[37m\033|F7\033[40m"},
        JoinCase{"other final", {"\033[2J", "\033[1m"}, "\033[2J\033[1m"},
        JoinCase{"sub-parameters", {"\033[38:5:100m", "\033[1m"}, "\033[38:5:100m\033[1m"},
        JoinCase{"nothing between", {"", "\033[1m", "", "\033[33m"}, "\033[1;33m"}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
