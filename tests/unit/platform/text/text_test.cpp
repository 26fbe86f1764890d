#include "platform/text/text.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <vector>

namespace vexaline {
namespace {

// Valid UTF-8 reads as its characters; every byte of what is not valid UTF-8
// reads as its code page 437 character, so old DOS files read right.
TEST(DecodeExternalBytes, ReadsUtf8AndEachByteOfTheRestAsCodePage437) {
    const std::pair<std::string, Text> cases[] = {
        {"abc", U"abc"},
        {"M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80", U"Müller € \U0001F600"},
        {"\x81\x82", U"üé"},            // code page 437 bytes
        {"\xc0\x80", U"└Ç"},            // an overlong NUL
        {"\xed\xa0\x80", U"φáÇ"},       // a surrogate
        {"\xf4\x90\x80\x80", U"⌠ÉÇÇ"},  // beyond U+10FFFF
        {"a\xc3", U"a├"},               // cut off at the end
        {"\xe2\x82"
         "a",
         U"Γéa"},                                          // cut off before a letter
        {std::string("\x00\x10", 2), Text(U"\0\x10", 2)},  // controls stay as they are
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(DecodeExternalBytes(bytes), expected) << ToUtf8(expected);
    }
    EXPECT_EQ(ToText("\xe2\x82\xac"), U"€");
}

// Every length of sequence, at both ends of its range, and back again.
TEST(ToUtf8, EncodesEveryLengthOfSequence) {
    const std::pair<Text, std::string> cases[] = {
        {U"\x7f", "\x7f"},
        {U"\x80", "\xc2\x80"},
        {U"\x7ff", "\xdf\xbf"},
        {U"\x800", "\xe0\xa0\x80"},
        {U"\xffff", "\xef\xbf\xbf"},
        {U"\U00010000", "\xf0\x90\x80\x80"},
        {U"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
        {U"a\u00fc\u20ac\U0001F600b",
         "a\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80"
         "b"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(ToUtf8(text), bytes) << ::testing::PrintToString(bytes);
        EXPECT_EQ(DecodeExternalBytes(bytes), text) << ::testing::PrintToString(bytes);
    }
}

// Upper case without a locale: Unicode's, one character for one, so that a
// name keeps its length (the sharp s has no upper case of its own).
TEST(ToUpper, GivesUnicodesUpperCaseOfEachCharacter) {
    const std::pair<Text, Text> cases[] = {
        {U"smith 2nd-file_x", U"SMITH 2ND-FILE_X"},
        {U"m\u00fcller", U"M\u00dcLLER"},
        {U"\u00e9\u00ff\u03b1\u0436", U"\u00c9\u0178\u0391\u0416"},
        {U"stra\u00dfe", U"STRA\u00dfE"},
        {U"\u00c7\u2302\u263a", U"\u00c7\u2302\u263a"},
    };
    for (const auto& [text, upper] : cases) {
        EXPECT_EQ(ToUpper(text), upper) << ToUtf8(text);
    }
}

TEST(IsCutUtf8Sequence, TellsAStartThatMoreBytesMayCompleteFromInvalidBytes) {
    const std::pair<std::string, bool> cases[] = {
        {"\xc3", true},
        {"\xe2\x82", true},
        {"\xe0", true},
        {"\xed", true},
        {"\xf0\x9f\x98", true},
        {"\xf4", true},
        {"a", false},
        {"\xc3\xbc", false},
        {"\x80", false},
        {"\xc0", false},
        {"\xe0\x80", false},
        {"\xed\xa0", false},
        {"\xf4\x90", false},
        {"\xc3"
         "a",
         false},
        {"\xff", false},
    };
    for (const auto& [bytes, cut] : cases) {
        EXPECT_EQ(
            IsCutUtf8Sequence(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
            cut)
            << ::testing::PrintToString(bytes);
    }
}

// Below the combining marks, and for the glyphs of code page 437, the width
// is answered without the tables: it must be what they say.
TEST(CharacterWidth, AgreesWithTheTablesWhereItAnswersWithoutThem) {
    std::vector<char32_t> characters;
    for (char32_t character = 0xA0; character < 0x300; ++character) {
        characters.push_back(character);
    }
    for (int byte = 0; byte < 256; ++byte) {
        characters.push_back(Cp437Character(static_cast<unsigned char>(byte)));
    }
    for (char32_t character : characters) {
        EXPECT_EQ(CharacterWidth(character),
                  utf8proc_charwidth(static_cast<utf8proc_int32_t>(character)))
            << std::hex << static_cast<int>(character);
    }
}

TEST(CharacterWidth, FollowsUnicodeAndGivesNoCellToWhatJoinsThePreviousCharacter) {
    const std::pair<char32_t, int> cases[] = {
        {U'a', 1},       {U'é', 1},          {U'€', 1},      {U'\uFFFD', 1}, {U'\u00AD', 1},
        {U'王', 2},      {U'\U0001F600', 2}, {U'\u0301', 0}, {U'\u200D', 0}, {U'\u202E', 0},
        {U'\u1161', 0},  {U'\U0001F1E9', 0}, {U'\u0903', 0}, {U'\x7F', -1},  {U'\x85', -1},
        {U'\u0378', -1}, {0xD800, -1},       {0x110000, -1},
    };
    for (const auto& [character, width] : cases) {
        EXPECT_EQ(CharacterWidth(character), width) << std::hex << static_cast<int>(character);
    }
}

}  // namespace
}  // namespace vexaline
