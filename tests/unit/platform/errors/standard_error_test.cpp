// What standard error gets of a path: control characters quoted as `ls -b`
// quotes them, everything a terminal only shows left as it is.
#include "platform/errors/standard_error.h"

#include <gtest/gtest.h>

namespace vexaline {
namespace {

struct QuotingCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL byte: the C0 case is
    // four bytes long and its last one must come out as \000.
    std::string bytes;
    std::string quoted;
};

// Quoting works on bytes, not characters: the CSI control U+009B is C2 9B in UTF-8 and comes out
// as \302\233, while the two-byte letters of Письма pass unchanged. A control with a C escape gets
// the short form, others three octal digits, so 0x1B becomes \033. A backslash is doubled, or text
// already reading \033 would look like a quoted Esc.
TEST(QuotedControlCharacters, QuotesEveryControlCharacterAsLsDashBDoes) {
    for (const QuotingCase& c : {
             QuotingCase{"plain path", "/home/ann/mail/DEAD.VXN", "/home/ann/mail/DEAD.VXN"},
             QuotingCase{"letters beyond ASCII", "/home/jürgen/Письма", "/home/jürgen/Письма"},
             QuotingCase{"a title escape", "/tmp/\x1b]0;owned\x07/x", "/tmp/\\033]0;owned\\a/x"},
             QuotingCase{"colours", "a\x1b[31mb", "a\\033[31mb"},
             QuotingCase{"the C escapes", "\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
             QuotingCase{"other C0 controls and DEL", std::string("\x01\x1f\x7f", 3) + '\0',
                         "\\001\\037\\177\\000"},
             QuotingCase{"a backslash reads back one way", "a\\033b", "a\\\\033b"},
             QuotingCase{"a C1 control in UTF-8 (CSI)",
                         "a\xc2\x9b"
                         "31mb",
                         "a\\302\\23331mb"},
             QuotingCase{"bytes that are not UTF-8", "a\xff\xc3", "a\\377\\303"},
             QuotingCase{"a blank stays", "my letters", "my letters"},
         }) {
        EXPECT_EQ(QuotedControlCharacters(c.bytes), c.quoted) << c.name;
    }
}

}  // namespace
}  // namespace vexaline
