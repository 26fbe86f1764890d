// A paste flowed over a block's lines, on lines narrower than the editor's
// so that the cases stay short.
#include "widgets/flowed_paste.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace vexaline {
namespace {

using Lines = std::vector<std::string>;

struct FlowCase {
    const char* name;
    int width;
    std::string line;  // the line's text before the paste
    int position;      // the cursor's, from 1
    Lines pasted;
    int linesFree;
    std::optional<Lines> lines;  // nothing: refused
    int cursorLine;
    int cursorPosition;
    friend void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }
};

class FlowedPastes : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowedPastes, FillTheLinesByWords) {
    const FlowCase& c = GetParam();
    Text working = ToText(c.line);
    working.resize(static_cast<std::size_t>(c.width), U' ');
    std::vector<Text> pasted;
    for (const std::string& line : c.pasted) {
        pasted.push_back(ToText(line));
    }
    std::optional<BlockAfterPaste> after = FlowedPaste(working, c.position, pasted, c.linesFree);
    ASSERT_EQ(after.has_value(), c.lines.has_value());
    if (!after) {
        return;
    }
    Lines lines;
    for (const Text& line : after->lines) {
        lines.push_back(ToUtf8(line));
    }
    EXPECT_EQ(lines, *c.lines);
    EXPECT_EQ(after->cursorLine, c.cursorLine);
    EXPECT_EQ(after->cursorPosition, c.cursorPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlowedPastes,
    ::testing::Values(
        // A word that does not fit starts the next line at its fifth column;
        // the blank where the line breaks goes.
        FlowCase{"ByWordsFromTheFifthColumn",
                 20,
                 "",
                 5,
                 {"one two three four five six"},
                 2,
                 Lines{"    one two three", "    four five six"},
                 1,
                 18},
        // The text after the cursor follows the paste's last character.
        FlowCase{"TheRestOfTheLineFollows",
                 20,
                 "    ab cd",
                 8,
                 {"one two three four"},
                 1,
                 Lines{"    ab one two three", "    fourcd"},
                 1,
                 9},
        // The word the cursor stands at the end of goes on with the paste.
        FlowCase{"AWordIsNotParted",
                 18,
                 "    hello world",
                 16,
                 {"wide web"},
                 1,
                 Lines{"    hello", "    worldwide web"},
                 1,
                 18},
        FlowCase{"EachLineStartsALine",
                 24,
                 "    Dear Sir,",
                 14,
                 {" thanks.", "Second line", "", "Fourth"},
                 3,
                 Lines{"    Dear Sir, thanks.", "    Second line", "", "    Fourth"},
                 3,
                 11},
        FlowCase{"AWordLongerThanALineIsBroken",
                 12,
                 "",
                 5,
                 {"abcdefghijklmnop"},
                 1,
                 Lines{"    abcdefgh", "    ijklmnop"},
                 1,
                 12},
        FlowCase{"MoreLinesThanAreFree", 20, "", 5, {"a", "b", "c"}, 1, std::nullopt, 0, 0},
        FlowCase{"NoFreeLineForTheFlow",
                 20,
                 "    text",
                 9,
                 {" and a lot more of it"},
                 0,
                 std::nullopt,
                 0,
                 0}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
