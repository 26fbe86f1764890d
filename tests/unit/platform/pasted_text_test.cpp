// The text of a paste, from whatever bytes the terminal sent between its markers.
#include "platform/pasted_text.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace vexaline {
namespace {

struct PastedCase {
    const char* name;
    std::string bytes;
    std::string text;  // UTF-8
    friend void PrintTo(const PastedCase& c, std::ostream* out) { *out << c.name; }
};

class PastedTexts : public ::testing::TestWithParam<PastedCase> {};

TEST_P(PastedTexts, KeepLineBreaksAndCharactersOnly) {
    EXPECT_EQ(ToUtf8(PastedText(GetParam().bytes)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PastedTexts,
    ::testing::Values(PastedCase{"PlainText", "Acme Inc.", "Acme Inc."},
                      PastedCase{"EachLineEndIsOneBreak", "a\r\nb\rc\nd\n\re", "a\nb\nc\nd\n\ne"},
                      PastedCase{"TabIsABlank", "a\tb", "a b"},
                      // Nothing in a paste acts as a key: an Esc and the rest of what would
                      // be a sequence stay text, the Esc dropped.
                      PastedCase{"EscAndTheRestOfASequence", "a\x1b[Db", "a[Db"},
                      PastedCase{"ControlCharacters",
                                 std::string("\x01\x04\x08\x7f"
                                             "x\0y",
                                             8),
                                 "xy"},
                      PastedCase{"C1Controls",
                                 "a\xc2\x85\xc2\x9b"
                                 "b",
                                 "ab"},
                      PastedCase{"Utf8", "M\xc3\xbcller \xe2\x82\xac", "M\u00fcller \u20ac"},
                      PastedCase{"BytesThatAreNotUtf8AreCodePage437", "\x81\xe1", "\u00fc\u00df"}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
