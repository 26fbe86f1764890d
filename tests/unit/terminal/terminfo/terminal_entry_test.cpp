// Terminfo entries are outside input: a parametrised string that could crash,
// hang or flood the terminal is dropped as the entry is read, as if the entry
// lacked it, and everything else of the entry is kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen/text_screen.h"
#include "support/case_name.h"
#include "support/crafted_terminfo.h"
#include "terminal/output/presenter.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {
namespace {

using testing::CompiledXtermWith;
using testing::CraftedString;

// One string put into a compiled xterm entry, and the member of TerminalCapabilities that must
// come out empty because of it. The member pointer lets one test body check a different field for
// each case.
struct CraftedCase {
    const char* name;
    CraftedString crafted;
    std::string TerminalCapabilities::*refused;
};

// The parametrised strings, which the program expands.
constexpr std::string TerminalCapabilities::*kParametrised[] = {
    &TerminalCapabilities::cursorAddress,   &TerminalCapabilities::columnAddress,
    &TerminalCapabilities::cursorRightBy,   &TerminalCapabilities::cursorLeftBy,
    &TerminalCapabilities::eraseCharacters, &TerminalCapabilities::setForeground,
    &TerminalCapabilities::setBackground,   &TerminalCapabilities::setCursorStyle,
};

// Keeps only the number of bytes written, which is enough to bound the output of one Present.
struct CountingSink final : OutputSink {
    void Write(std::string_view bytes) override { written += bytes.size(); }
    std::size_t written = 0;
};

class CraftedEntry : public ::testing::TestWithParam<CraftedCase> {};

// Reads the same xterm entry twice, once unchanged and once with the crafted string, and compares
// the two results field by field. As both come from CompiledXtermWith, a difference can only stem
// from the crafted string.
TEST_P(CraftedEntry, TheStringIsRefusedAndTheRestKept) {
    const CraftedCase& c = GetParam();
    std::optional<TerminalCapabilities> plain =
        CapabilitiesFromCompiledEntry(CompiledXtermWith({}));
    std::optional<TerminalCapabilities> crafted =
        CapabilitiesFromCompiledEntry(CompiledXtermWith(c.crafted));
    ASSERT_TRUE(plain && crafted);
    // Without this the next check could pass on an entry that never had the string.
    EXPECT_FALSE(((*plain).*c.refused).empty());
    EXPECT_EQ((*crafted).*c.refused, "");
    for (std::string TerminalCapabilities::*field : kParametrised) {
        // The background string is left out of the comparison when the foreground is the refused
        // one, because colours need the pair. The other parametrised strings must match the
        // unchanged entry exactly.
        if (field != c.refused && !(c.refused == &TerminalCapabilities::setForeground &&
                                    field == &TerminalCapabilities::setBackground)) {
            EXPECT_EQ((*crafted).*field, (*plain).*field);
        }
    }
    EXPECT_EQ(crafted->clearScreen, plain->clearScreen);
    EXPECT_EQ(crafted->keys.size(), plain->keys.size());
    // Colours need both colour strings: without one, the screen is shown without colours.
    EXPECT_EQ(crafted->colours, c.refused == &TerminalCapabilities::setForeground ? 0 : 256);
    // What is left draws a whole screen as usual.
    if (!crafted->cursorAddress.empty()) {
        // The colour mode follows the crafted entry's own count, so the foreground case draws with
        // 0 colours and the others with 256.
        CountingSink sink;
        Presenter presenter(*crafted, ColourModeFor(crafted->colours, false), sink);
        TextScreen screen;
        screen.SetColour(11, 5);
        screen.Clear();
        screen.MoveCursor(10, 20);
        screen.Write("Some text");
        screen.ShowCursor(true);
        presenter.Present(screen);
        // The lower bound shows that something was drawn at all, the upper one that the remaining
        // strings do not flood the terminal.
        EXPECT_GT(sink.written, 0U);
        EXPECT_LT(sink.written, 8192U);
    }
}

// The foreground string prints 70 fields of 64 characters, 4480 for a single colour change. Moving
// right divides 9 by its own parameter, so it is refused for what a count of 0 would do, not for a
// constant. Ss is an extended string, found by its name; unibi_string_begin_, which is no
// capability itself, fills the place of the standard one.
INSTANTIATE_TEST_SUITE_P(
    Strings, CraftedEntry,
    ::testing::Values(
        CraftedCase{"CursorAddressDividingByZero",
                    {unibi_cursor_address, "", "\x1b[%p1%{0}%/%d;%p2%dH"},
                    &TerminalCapabilities::cursorAddress},
        CraftedCase{"CursorAddressDividingTheLeastIntByMinusOne",
                    {unibi_cursor_address, "", "\x1b[%{2147483647}%{1}%+%{4294967295}%/%dH"},
                    &TerminalCapabilities::cursorAddress},
        CraftedCase{"ColumnAddressTwoThousandMillionWide",
                    {unibi_column_address, "", "\x1b[%i%p1%2000000000dG"},
                    &TerminalCapabilities::columnAddress},
        CraftedCase{"MoveRightDividingByItsCount",
                    {unibi_parm_right_cursor, "", "\x1b[%{9}%p1%/%dC"},
                    &TerminalCapabilities::cursorRightBy},
        CraftedCase{"EraseWithAPrecisionOfTwoThousandMillion",
                    {unibi_erase_chars, "", "\x1b[%p1%.2000000000dX"},
                    &TerminalCapabilities::eraseCharacters},
        CraftedCase{"ForegroundOfKilobytes",
                    {unibi_set_a_foreground, "",
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"
                     "%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d%p1%64d"},
                    &TerminalCapabilities::setForeground},
        CraftedCase{"CursorStyleRemainderByZero",
                    {unibi_string_begin_, "Ss", "\x1b[%p1%{0}%m%d q"},
                    &TerminalCapabilities::setCursorStyle}),
    testing::ByCaseName());

// The bytes of a file that is not an entry give nothing, whatever they are.
TEST(CraftedEntry, BytesThatAreNoEntryGiveNone) {
    std::string compiled = CompiledXtermWith({});
    // An empty string, two bytes, a good entry cut after 40 bytes, and 512 equal bytes.
    for (std::string bytes : {std::string(), std::string("\x1e\x02"), compiled.substr(0, 40),
                              std::string(512, '\xff')}) {
        EXPECT_FALSE(CapabilitiesFromCompiledEntry(bytes).has_value()) << bytes.size();
    }
    // The uncut bytes are read, so the 40-byte piece above fails because of the cut and not
    // because of how the entry was built.
    EXPECT_TRUE(CapabilitiesFromCompiledEntry(compiled).has_value());
}

}  // namespace
}  // namespace vexaline
