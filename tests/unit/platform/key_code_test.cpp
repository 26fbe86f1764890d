/*
 * Pins down which key codes count as printable, one test for each row of a table. The rows sit on
 * both sides of the edges of the accepted ranges, so a shifted bound fails by name.
 */
#include "platform/key_code.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace vexaline {
namespace {

struct PrintableCase {
    KeyCode key;
    bool printable;
};

class PrintableKeys : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableKeys, FollowTheOneRule) {
    EXPECT_EQ(IsPrintableKey(GetParam().key), GetParam().printable) << GetParam().key;
}

// The edges are 126 and 127, then 159 and 160: DEL and the C1 controls are refused, and printing
// resumes at the no-break space. Being a visible character is not enough, since 0x4E2D takes two
// cells and is refused, as is a combining mark.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintableKeys,
    ::testing::Values(PrintableCase{'A', true}, PrintableCase{'z', true}, PrintableCase{' ', true},
                      PrintableCase{126, true}, PrintableCase{127, false},
                      PrintableCase{159, false}, PrintableCase{160, true},  // no-break space
                      PrintableCase{0xFC, true},                            // ü
                      PrintableCase{0xFF, true},                            // ÿ
                      PrintableCase{0x4E2D, false},                         // 中, two cells wide
                      PrintableCase{0x0301, false},                         // combining acute
                      PrintableCase{9, false}, PrintableCase{8, false}, PrintableCase{13, false},
                      PrintableCase{27, false}, PrintableCase{Key::F10, false},
                      PrintableCase{Key::Home, false}),
    [](const auto& caseInfo) { return testing::TestNameOfKey(caseInfo.param.key); });

}  // namespace
}  // namespace vexaline
