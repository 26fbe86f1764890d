// The attention entry under the company's form: keys in, entry and row 13 out.
#include "workflow/attention.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/case_name.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::ScriptedKeyboard;
using testing::TestConsole;

// Keys to play, then the entry text and the erased flag they should leave behind.
struct AttentionCase {
    const char* name;
    std::function<void(ScriptedKeyboard&)> keys;
    std::string entry;
    bool erased;
    friend void PrintTo(const AttentionCase& c, std::ostream* out) { *out << c.name; }
};

class AskAttentionKeys : public ::testing::TestWithParam<AttentionCase> {};

TEST_P(AskAttentionKeys, StoresTheEntryAndShowsItOnRow13) {
    const AttentionCase& c = GetParam();
    TestConsole t;
    t.screen.SetTextWindow(3, 24);
    t.screen.SetColour(11, 5, 1);
    t.screen.Clear();
    c.keys(t.keyboard);
    // Both members start out wrong: the text is a leftover and the flag is the opposite of the
    // expected one. LabelOnly, for example, starts with erased true and must end with false, so
    // AskAttention has to set both itself.
    Attention attention{U"left over", !c.erased};

    AskAttention(t.console, attention);
    const Text& entry = attention.entry;
    const bool erased = attention.erased;

    EXPECT_EQ(ToUtf8(entry), c.entry);
    EXPECT_EQ(erased, c.erased);
    // Nothing may be left over: a key still queued would mean that the entry ended too early, for
    // example at an arrow.
    EXPECT_EQ(t.keyboard.Remaining(), 0U);
    // The entry is redrawn from column 15 in 11 on 5 over the whole field.
    EXPECT_EQ(t.Row(13, 15, 46), c.entry + std::string(46 - c.entry.size(), ' '));
    // The field is 46 columns wide, 15 to 60, so these are its first column, one inside it and its
    // last.
    for (int column : {15, 35, 60}) {
        EXPECT_EQ(t.Colours(13, column), "11/5") << "column " << column;
    }
    EXPECT_EQ(t.RowTrimmed(24), " Enter <name> or press ESC key to erase, press F10 when done.");
    EXPECT_EQ(t.screen.Foreground(), 11);
    EXPECT_EQ(t.screen.Background(), 5);
}

// Without Esc the label is part of the stored entry, and its trailing blank is dropped when no
// name follows. Esc removes the label too, so what is typed afterwards is stored alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskAttentionKeys,
    ::testing::Values(AttentionCase{"LabelOnly", [](ScriptedKeyboard& k) { k.Key(Key::Enter); },
                                    "  Attn............:", false},
                      AttentionCase{"NameAfterLabel",
                                    [](ScriptedKeyboard& k) { k.Type("Ms. Grey").Key(Key::F10); },
                                    "  Attn............: Ms. Grey", false},
                      AttentionCase{"ErasedAndLeftEmpty",
                                    [](ScriptedKeyboard& k) {
                                        k.Keys({Key::Esc, Key::Enter});
                                    },
                                    "", true},
                      AttentionCase{"ErasedTwice",
                                    [](ScriptedKeyboard& k) {
                                        // A second Esc on the empty field keeps the flag set; it
                                        // does not toggle it back or bring the label back.
                                        k.Keys({Key::Esc, Key::Esc, Key::F10});
                                    },
                                    "", true},
                      AttentionCase{"ErasedAndRetyped",
                                    [](ScriptedKeyboard& k) {
                                        // Typing again after Esc does not reset the flag: it
                                        // records that the label was erased, not that the entry is
                                        // empty.
                                        k.Key(Key::Esc).Type("Mr. Henry").Key(Key::Enter);
                                    },
                                    "Mr. Henry", true},
                      // An arrow ends the field's edit but not the entry; the name typed
                      // next still follows the label's blank.
                      AttentionCase{
                          "ArrowThenName",
                          [](ScriptedKeyboard& k) { k.Key(Key::Up).Type("Bob").Key(Key::Enter); },
                          "  Attn............: Bob", false},
                      // After an arrow the edit goes on at the end of the name.
                      AttentionCase{"NameArrowMore",
                                    [](ScriptedKeyboard& k) {
                                        // Down ends the first edit with "Bo" stored; the next edit
                                        // starts behind it, so the b makes "Bob" instead of
                                        // overwriting the B.
                                        k.Type("Bo").Key(Key::Down).Type("b").Key(Key::Enter);
                                    },
                                    "  Attn............: Bob", false},
                      AttentionCase{"ErasedArrowThenName",
                                    [](ScriptedKeyboard& k) {
                                        // The flag and the empty text both have to survive the
                                        // arrow, or the label would be back in front of Ann.
                                        k.Keys({Key::Esc, Key::Down}).Type("Ann").Key(Key::Enter);
                                    },
                                    "Ann", true}),
    testing::ByCaseName());

// Visited again, the entry is edited as it stands (an erased one stays
// erased) until Enter, F10 or PgUp, which it returns.
TEST(EditAttention, GoesOnFromTheEntryAsItStandsAndReturnsTheEndingKey) {
    TestConsole t;
    t.screen.SetTextWindow(3, 24);
    t.screen.SetColour(11, 5, 1);
    t.screen.Clear();
    t.keyboard.Type(" Grey").Key(Key::PgUp);
    // Text together with a set flag is the state that Esc and a retyped name leave behind. The
    // cursor has to start after "Ms" for the typed " Grey" to be appended.
    Attention attention{U"Ms", true};

    EXPECT_EQ(EditAttention(t.console, attention), Key::PgUp);
    EXPECT_EQ(ToUtf8(attention.entry), "Ms Grey");
    EXPECT_TRUE(attention.erased);
    // The 14 blanks are columns 1 to 14 before the field, and no label is drawn in front of the
    // entry.
    EXPECT_EQ(t.RowTrimmed(13), std::string(14, ' ') + "Ms Grey");
    EXPECT_EQ(t.keyboard.Remaining(), 0U);
}

}  // namespace
}  // namespace vexaline
