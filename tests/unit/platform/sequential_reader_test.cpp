#include "platform/sequential_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/platform_error.h"

namespace vexaline {
namespace {

// Each case reads the bytes with a sequence of operations: n = number item,
// s = string item, l = whole line, k = skip a line, e = end-of-file test. The results are
// joined with '|'; a failure ends the sequence with "!" and its message.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::string operations;
    std::string expected;
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

std::string Play(const ReadCase& c) {
    SequentialReader reader(std::make_unique<MemoryByteSource>(c.bytes), "LETTERS");
    std::string results;
    try {
        for (std::size_t i = 0; i < c.operations.size(); ++i) {
            char operation = c.operations[i];
            if (i > 0) {
                results += "|";
            }
            switch (operation) {
                case 'n':
                    results += std::to_string(reader.ReadNumber());
                    break;
                case 's':
                    results += ToUtf8(reader.ReadStringItem());
                    break;
                case 'l':
                    results += ToUtf8(reader.ReadLine());
                    break;
                case 'k':
                    reader.SkipLine();
                    results += "skip";
                    break;
                default:
                    results += reader.AtEnd() ? "EOF" : "more";
            }
        }
    } catch (const PlatformError& error) {
        results += "!" + error.Message() + " at " + error.CodePlace();
    }
    return results;
}

class ReadingRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, ReadAsTheFormatSays) {
    EXPECT_EQ(Play(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadingRules,
    ::testing::Values(
        ReadCase{"Header", "0, 2\r\nTitle\r\n", "nnl", "0|2|Title"},
        ReadCase{"BlanksAroundNumbers", "  1 ,  3  \r\nx\r\n", "nnl", "1|3|x"},
        ReadCase{"BlankLineReadsAsZero", "\r\n5, 1\r\n", "nnn", "0|5|1"},
        ReadCase{"NonNumericReadsAsZero", "abc, 7\r\n", "nn", "0|7"},
        ReadCase{"EmptyItemBeforeComma", ",7\r\n", "nn", "0|7"},
        ReadCase{"Negative", "-32768, 32767\r\n", "nn", "-32768|32767"},
        ReadCase{"NumberTooLarge", "1, 32768\r\n", "nn", "1|!Overflow at LETTERS:1"},
        ReadCase{"NumberTooSmall", "-40000\r\n", "n", "!Overflow at LETTERS:1"},
        ReadCase{"HugeNumber", "99999999999999999999999\r\n", "n", "!Overflow at LETTERS:1"},
        // The rest of a record line after its second number is the next item.
        ReadCase{"NumberLineRestStays", "1, 2 junk\r\n\"a\"\r\n", "nnl", "1|2|junk"},
        ReadCase{"QuotedItemHoldsCommaAndLineEnd", "\"a, b\r\nc\" , next\r\n", "ss",
                 "a, b\r\nc|next"},
        // After a closing quote only blanks and one comma or line end are consumed.
        ReadCase{"QuotedItemRestStays", "\"abc\"  xyz\r\nnext\r\n", "ss", "abc|xyz"},
        ReadCase{"UnquotedItemSplitsAtComma", "  Polite, firm  \r\nThird\r\n", "sss",
                 "Polite|firm|Third"},
        ReadCase{"UnquotedLosesLeadingTabs", "\t\tTabbed\r\n", "s", "Tabbed"},
        ReadCase{"LineFeedAloneDoesNotEndALine", "ab\ncd\r\nef\r\n", "ll", "ab\ncd|ef"},
        ReadCase{"LineFeedAloneDoesNotEndAnItem", "one\ntwo\r\n", "s", "one\ntwo"},
        ReadCase{"CarriageReturnAloneDoesNotEndALine", "ab\rcd\r\n", "l", "ab\rcd"},
        ReadCase{"WholeLineKeepsEverything", "  \"x, y\"  \r\n", "l", "  \"x, y\"  "},
        ReadCase{"EmptyLine", "\r\nz\r\n", "ll", "|z"},
        ReadCase{"LastLineWithoutLineEnd", "last", "le", "last|EOF"},
        ReadCase{"EndOfFileCharacterEndsTheData",
                 "x\r\n\x1A"
                 "1, 1\r\n",
                 "lel",
                 "x|EOF|"
                 "!Input past end of file at LETTERS:2"},
        ReadCase{"EndTestBeforeCharacter26", "\x1A", "e", "EOF"},
        ReadCase{"ReadPastTheEnd", "1, 2\r\n\"a\"\r\n", "nnll",
                 "1|2|\"a\"|!Input past end of file at LETTERS:3"},
        ReadCase{"SkipLineKeepsTheNextLine", "a\rb\nc\r\nnext\r\n", "kl", "skip|next"},
        ReadCase{"SkipLineAfterANumber", "1, 2 rest\r\nnext\r\n", "nnkl", "1|2|skip|next"},
        ReadCase{"SkipLineStopsAtCharacter26",
                 "ab\x1A"
                 "cd\r\n",
                 "ke", "skip|EOF"},
        ReadCase{"SkipLastLineWithoutLineEnd", "last\r", "ke", "skip|EOF"},
        ReadCase{"SkipPastTheEnd", "x\r\n", "kk", "skip|!Input past end of file at LETTERS:2"},
        ReadCase{"ValidUtf8", "M\xC3\xBCller\r\n", "l", "Müller"},
        // Bytes that are not UTF-8 read as code page 437: 0x81 is ü, 0xE9 is Θ.
        ReadCase{"InvalidUtf8ReadsAsCodePage437", "M\x81ller \xE9\r\n", "l", "Müller Θ"},
        ReadCase{"TruncatedUtf8ReadsAsCodePage437", "\xC3", "l", "├"},
        ReadCase{"OverlongUtf8ReadsAsCodePage437", "\xC0\xAF\r\n", "l", "└»"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Skipping a line must leave the reader exactly where reading it would, also
// where a line end or a character straddles a refill of the read buffer.
TEST(SequentialReader, SkippingALineEndsWhereReadingItEnds) {
    const std::string pieces[] = {"\r\n", "\r",   "\n", "x", "\xC3\xBC", "\xE2\x96\xBA",
                                  "\x81", "\xC3", "\"", ",", " ",        "\x1A"};
    std::mt19937 random(7);
    constexpr std::size_t kBufferEdge = 65536;
    for (std::size_t round = 0; round < 11 * std::size(pieces); ++round) {
        // Each piece in turn at each place around the read buffer's edge.
        std::string bytes(kBufferEdge - 6 + round % 11, 'a');
        bytes += pieces[round / 11];
        int pieceCount = static_cast<int>(random() % 40);
        for (int i = 0; i < pieceCount; ++i) {
            bytes += pieces[random() % std::size(pieces)];
        }
        bytes.insert(random() % (kBufferEdge - 10), "\r\n");
        for (int skipped = 1; skipped <= 4; ++skipped) {
            SequentialReader reading(std::make_unique<MemoryByteSource>(bytes), "F");
            SequentialReader skipping(std::make_unique<MemoryByteSource>(bytes), "F");
            std::string read;
            std::string skip;
            try {
                for (int i = 0; i < skipped; ++i) {
                    reading.ReadLine();
                }
                read = ToUtf8(reading.ReadLine()) + reading.CodePlace();
            } catch (const PlatformError& error) {
                read = error.Message() + error.CodePlace();
            }
            try {
                for (int i = 0; i < skipped; ++i) {
                    skipping.SkipLine();
                }
                skip = ToUtf8(skipping.ReadLine()) + skipping.CodePlace();
            } catch (const PlatformError& error) {
                skip = error.Message() + error.CodePlace();
            }
            ASSERT_EQ(skip, read) << "round " << round << ", " << skipped << " lines skipped";
        }
    }
}

TEST(SequentialReader, CodePlaceCountsLinesAcrossBufferRefills) {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        bytes += "\"line " + std::to_string(i) + "\"\r\n";
    }
    SequentialReader reader(std::make_unique<MemoryByteSource>(bytes), "FROM_WHO");
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(ToUtf8(reader.ReadLine()), "\"line " + std::to_string(i) + "\"");
    }
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.CodePlace(), "FROM_WHO:20001");
}

}  // namespace
}  // namespace vexaline
