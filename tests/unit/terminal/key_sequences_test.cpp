#include "platform/terminal/key_sequences.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace vexaline {
namespace {

// The events read, one word each: a function key as its PC code ("-" for a
// key the PC lacks), a byte as its value.
std::string Words(const std::vector<KeyEvent>& events) {
    std::string words;
    for (const KeyEvent& event : events) {
        words += words.empty() ? "" : " ";
        if (event.isFunction) {
            // The minus belongs to the code: Up is -72 and reads "F-72", while a bare "F-" is a
            // key without a code.
            words += "F" + (event.key ? std::to_string(*event.key) : std::string("-"));
        } else {
            words += std::to_string(event.byte);
        }
    }
    return words;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    bool final;
    std::size_t used;
    std::string events;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class KeySequencesRead : public ::testing::TestWithParam<ReadCase> {};

// An entry of a few keys, as xterm lists them, besides the common sequences.
TEST_P(KeySequencesRead, TurnsBytesIntoKeysAndWaitsForARest) {
    const ReadCase& c = GetParam();
    // Two of the sequences begin with "\x1b[1", which makes that start ambiguous until its next
    // byte. The kf5 string is there to show that the entry wins over a common meaning of the same
    // bytes.
    KeySequences sequences(
        {{"kcuu1", "\x1bOA"}, {"kbs", "\x7f"}, {"kLFT5", "\x1b[1;5D"}, {"kf5", "\x1b[1~"}});
    std::vector<KeyEvent> events;
    EXPECT_EQ(sequences.Read(c.bytes, c.final, events), c.used);
    EXPECT_EQ(Words(events), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeySequencesRead,
    ::testing::Values(ReadCase{"a character", "a", false, 1, "97"},
                      ReadCase{"the entry's sequence", "\x1bOA", false, 3, "F-72"},
                      ReadCase{"a common sequence", "\x1b[A", false, 3, "F-72"},
                      ReadCase{"a single-byte key", "\x7f", false, 1, "F8"},
                      ReadCase{"a key the PC lacks", "\x1b[1;5D", false, 6, "F-"},
                      ReadCase{"the entry before the common ones", "\x1b[1~", false, 4, "F-63"},
                      ReadCase{"keys and text together", "x\x1bOAy", false, 5, "120 F-72 121"},
                      ReadCase{"a lone Esc waits for more", "\x1b", false, 0, ""},
                      ReadCase{"a lone Esc, nothing more came", "\x1b", true, 1, "27"},
                      ReadCase{"text before a sequence's start", "ab\x1bO", false, 2, "97 98"},
                      ReadCase{"a start that could grow two ways", "\x1b[1", false, 0, ""},
                      ReadCase{"the start, nothing more came", "\x1b[1", true, 3, "27 91 49"},
                      ReadCase{"Esc and a character", "\x1bx", false, 2, "27 120"},
                      ReadCase{"a sequence no entry lists", "\x1b[99~", false, 5,
                               "27 91 57 57 126"},
                      ReadCase{"a character's bytes", "\xc3\xbc", false, 2, "195 188"}),
    testing::ByCaseName());

// kLFT5 is also in the entry above: such a key is recognised, so that its bytes are not passed on
// as text, but it has no code.
TEST(KeySequences, KeysThePcLacksHaveNoCode) {
    for (const char* name : {"kf13", "kmous", "kLFT", "kLFT5", "khlp"}) {
        EXPECT_FALSE(KeyForCapability(name).has_value()) << name;
    }
    EXPECT_EQ(KeyForCapability("kf10"), Key::F10);
    EXPECT_EQ(KeyForCapability("kslt"), Key::End);
}

// Where the terminal brackets pastes, its start marker ends a read: what
// follows is the paste's, never keys. Where it does not, the marker is an
// unlisted sequence like any other.
TEST(KeySequences, APasteStartEndsTheRead) {
    KeySequences bracketed({{"kcuu1", "\x1bOA"}}, "\x1b[200~");
    std::vector<KeyEvent> events;
    EXPECT_EQ(bracketed.Read("a\x1b[200~b\x1bOA", false, events), 7U);
    EXPECT_EQ(Words(events), "97 F-256");
    events.clear();
    EXPECT_EQ(bracketed.Read("\x1b[20", false, events), 0U) << "the rest may make it a paste";
    events.clear();
    EXPECT_EQ(bracketed.Read("\x1b[20~", false, events), 5U);
    EXPECT_EQ(Words(events), "F-67") << "F9 still";

    KeySequences plain(std::vector<KeyString>{{"kcuu1", "\x1bOA"}});
    events.clear();
    EXPECT_EQ(plain.Read("\x1b[200~b", false, events), 7U);
    EXPECT_EQ(Words(events), "27 91 50 48 48 126 98");
}

}  // namespace
}  // namespace vexaline
