#include "platform/sequential_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/platform_error.h"
#include "support/case_name.h"

namespace vexaline {
namespace {

// Hands out the bytes a few at a time, the sizes of the reads taken in turn
// from a list, so that every refill of the reader's buffer falls somewhere
// else.
class ChunkedByteSource final : public ByteSource {
  public:
    ChunkedByteSource(std::string bytes, std::vector<std::size_t> sizes)
        : bytes_(std::move(bytes)), sizes_(std::move(sizes)) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        std::size_t count =
            std::min({size, sizes_[reads_++ % sizes_.size()], bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

  private:
    std::string bytes_;
    std::vector<std::size_t> sizes_;
    std::size_t position_ = 0;
    std::size_t reads_ = 0;
};

// One to three bytes a read, and a mixture of tiny and larger reads.
const std::vector<std::size_t> kTrickle = {1, 2, 3};
const std::vector<std::size_t> kMixed = {1, 3, 2, 150, 70, 2, 200, 1};

// Each case reads the bytes with a sequence of operations: n = number item,
// s = string item, l = whole line, k = skip a line, K = skip three lines,
// e = end-of-file test. The results are joined with '|'; a failure ends the
// sequence with "!" and its message.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::string operations;
    std::string expected;
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

// With endWithPlace, the results end with where the reader stands: "@LETTERS:3".
std::string Play(std::unique_ptr<ByteSource> source, const std::string& operations,
                 bool endWithPlace) {
    std::string results;
    try {
        SequentialReader reader(std::move(source), "LETTERS");
        for (std::size_t i = 0; i < operations.size(); ++i) {
            char operation = operations[i];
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
                case 'K':
                    reader.SkipLines(3);
                    results += "skip3";
                    break;
                default:
                    results += reader.AtEnd() ? "EOF" : "more";
            }
        }
        if (endWithPlace) {
            results += "@" + reader.CodePlace();
        }
    } catch (const PlatformError& error) {
        results += "!" + error.Message() + " at " + error.CodePlace();
    }
    return results;
}

std::string Play(const ReadCase& c) {
    return Play(std::make_unique<MemoryByteSource>(c.bytes), c.operations, false);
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
        ReadCase{"OverlongUtf8ReadsAsCodePage437", "\xC0\xAF\r\n", "l", "└»"},
        ReadCase{"SkipLinesCountsOnlyCrLf", "a\rb\r\nc\nd\r\ne\r\nf\r\n", "Kl", "skip3|f"},
        ReadCase{"SkipLinesPastTheEnd", "a\r\nb", "K", "!Input past end of file at LETTERS:2"},
        // A file without any CR has line feeds as its line ends; it reads as
        // the same file with CR LF would.
        ReadCase{"LineFeedsEndLinesWithoutAnyCr", "0, 2\nTitle\nnext\n", "nnll", "0|2|Title|next"},
        ReadCase{"LineFeedsEndItems", "one\n\"two\"\n3\n\n", "ssnn", "one|two|3|0"},
        ReadCase{"LineFeedInsideAQuotedItem", "\"a, b\nc\" , next\n", "ss", "a, b\r\nc|next"},
        ReadCase{"LineFeedsSkipped", "a\nb\nc\nd\ne\n", "kKl", "skip|skip3|e"},
        ReadCase{"LineFeedFileReadPastTheEnd", "1, 2\n\"a\"\n", "nnll",
                 "1|2|\"a\"|!Input past end of file at LETTERS:3"},
        ReadCase{"LineFeedFileLastLineWithoutLineEnd", "a\nlast", "lle", "a|last|EOF"},
        ReadCase{"LineFeedFileEndsAtCharacter26",
                 "x\n\x1A"
                 "1\n",
                 "le", "x|EOF"},
        // What follows character 26 is no data: a CR there does not count.
        ReadCase{"CarriageReturnAfterCharacter26",
                 "a\nb\x1A"
                 "\r\n",
                 "lle", "a|b|EOF"},
        // Any CR keeps CR LF the only line end, even after the first line feed.
        ReadCase{"CarriageReturnAfterTheFirstLineFeed", "a\nb\nc\r\n", "le", "a\nb\nc|EOF"},
        // A byte order mark is skipped at the very start of a file, and only there.
        ReadCase{"ByteOrderMarkBeforeANumber",
                 "\xEF\xBB\xBF"
                 "1, 2\r\n",
                 "nn", "1|2"},
        ReadCase{"ByteOrderMarkBeforeALine", "\xEF\xBB\xBFTitle\r\n", "l", "Title"},
        ReadCase{"ByteOrderMarkAndLineFeeds",
                 "\xEF\xBB\xBF"
                 "0, 1\nT\n",
                 "nnse", "0|1|T|EOF"},
        ReadCase{"ByteOrderMarkLaterIsAText", "a\xEF\xBB\xBF\r\n", "l", "a\xEF\xBB\xBF"},
        ReadCase{"PartOfAByteOrderMarkIsKept", "\xEF\xBBx\r\n", "l", "∩╗x"}),
    testing::ByCaseName());

// Nothing read is longer than the longest text: the rest of a longer line or
// item is read past, and what follows reads as it would after a short one.
TEST(SequentialReader, LongTextsAreCutAndTheRestReadPast) {
    const std::string longer(40000, 'x');
    const std::string cut(SequentialReader::kLongestText, 'x');
    std::string umlauts;
    for (int i = 0; i < 40000; ++i) {
        umlauts += "\xC3\xBC";
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string operations;
        std::string expected;
    };
    for (const Case& c : {
             Case{"Line", longer + "\r\nnext\r\n", "ll", cut + "|next@LETTERS:3"},
             Case{"LineOfTwoByteCharacters", umlauts + "\r\nnext\r\n", "ll",
                  ToUtf8(Text(SequentialReader::kLongestText, U'ü')) + "|next@LETTERS:3"},
             Case{"LineWithLineFeedEnds", longer + "\nnext\n", "ll", cut + "|next@LETTERS:3"},
             Case{"UnquotedItem", longer + "\rx,second\r\nthird\r\n", "sss",
                  cut + "|second|third@LETTERS:3"},
             // The line ends of a quoted item are counted while it is read past.
             Case{"QuotedItem", "\"" + longer + "\r\nmore\r\n\" , after\r\nnext\r\n", "ssl",
                  cut + "|after|next@LETTERS:5"},
             // A number item keeps nothing of its text, so it reads whole.
             Case{"NumberItem", std::string(40000, '0') + "7, 3\r\n", "nn", "7|3@LETTERS:2"},
         }) {
        std::string outcome = Play(std::make_unique<MemoryByteSource>(c.bytes), c.operations, true);
        EXPECT_EQ(outcome.size(), c.expected.size()) << c.name;
        EXPECT_TRUE(outcome == c.expected) << c.name << ": " << outcome.substr(0, 80) << "...";
    }
}

// Random files of the characters the format is made of, with stretches long
// enough to be skipped in blocks; with lineFeedsOnly, without any CR.
std::string RandomFile(std::mt19937& random, bool lineFeedsOnly) {
    static const std::string pieces[] = {"\r\n",
                                         "\r",
                                         "\n",
                                         "x",
                                         "\xC3\xBC",
                                         "\xE2\x96\xBA",
                                         "\x81",
                                         "\xC3",
                                         "\"",
                                         ",",
                                         " ",
                                         "7",
                                         "-",
                                         "\xEF\xBB",
                                         std::string(40, 'a'),
                                         std::string(70, 'b')};
    std::string bytes = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    int pieceCount = static_cast<int>(random() % 80);
    for (int i = 0; i < pieceCount; ++i) {
        const std::string& piece = pieces[random() % std::size(pieces)];
        if (!(lineFeedsOnly && piece.find('\r') != std::string::npos)) {
            bytes += piece;
        }
        if (random() % 300 == 0) {
            bytes += "\x1A";
        }
    }
    return bytes;
}

// However the bytes arrive, one to three a read or in a mixture of small and
// larger reads, every refill of the buffer falls at another place of the
// file, and what is read is the same as when the file comes whole.
TEST(SequentialReader, ReadingDoesNotDependOnHowTheBytesArrive) {
    std::mt19937 random(7);
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = RandomFile(random, round % 3 == 0);
        std::string operations;
        for (int i = 0; i < 12; ++i) {
            operations += "nslkKe"[random() % 6];
        }
        std::string whole = Play(std::make_unique<MemoryByteSource>(bytes), operations, true);
        for (const auto& sizes : {kTrickle, kMixed}) {
            ASSERT_EQ(Play(std::make_unique<ChunkedByteSource>(bytes, sizes), operations, true),
                      whole)
                << "round " << round << ", operations " << operations;
        }
    }
}

// Skipping lines, one at a time or many together, leaves the reader exactly
// where reading them would, wherever the line ends and the refills fall.
TEST(SequentialReader, SkippingLinesEndsWhereReadingThemEnds) {
    enum class Way { Read, SkipEach, SkipTogether };
    auto after = [](std::unique_ptr<ByteSource> source, int count, Way way) {
        try {
            SequentialReader reader(std::move(source), "F");
            if (way == Way::SkipTogether) {
                reader.SkipLines(count);
            }
            for (int i = 0; way != Way::SkipTogether && i < count; ++i) {
                way == Way::Read ? static_cast<void>(reader.ReadLine()) : reader.SkipLine();
            }
            std::string next = ToUtf8(reader.ReadLine());
            return next + "@" + reader.CodePlace();
        } catch (const PlatformError& error) {
            return error.Message() + " at " + error.CodePlace();
        }
    };
    std::mt19937 random(11);
    for (int round = 0; round < 600; ++round) {
        std::string bytes = RandomFile(random, round % 3 == 0);
        for (int count = 1; count <= 8; ++count) {
            std::string read = after(std::make_unique<MemoryByteSource>(bytes), count, Way::Read);
            for (Way way : {Way::SkipEach, Way::SkipTogether}) {
                ASSERT_EQ(after(std::make_unique<MemoryByteSource>(bytes), count, way), read)
                    << "round " << round << ", " << count << " lines";
                ASSERT_EQ(after(std::make_unique<ChunkedByteSource>(bytes, kMixed), count, way),
                          read)
                    << "round " << round << ", " << count << " lines, in small reads";
            }
        }
    }
}

// The line ends are decided once, at the start: in a file without a CR in its
// first buffer, line feeds stay the line ends after every refill, and a CR
// met later is a character of its line.
TEST(SequentialReader, LineFeedsStayLineEndsBeyondTheFirstBuffer) {
    std::string bytes;
    std::vector<std::string> lines;
    while (bytes.size() < 70000) {
        lines.push_back("\"line " + std::to_string(lines.size()) + "\"");
        bytes += lines.back() + "\n";
    }
    lines.push_back("tail\r");
    bytes += "tail\r\n";
    for (const auto& sizes : {kTrickle, kMixed}) {
        SequentialReader reader(std::make_unique<ChunkedByteSource>(bytes, sizes), "FROM_WHO");
        for (const std::string& line : lines) {
            ASSERT_EQ(ToUtf8(reader.ReadLine()), line);
        }
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(reader.CodePlace(), "FROM_WHO:" + std::to_string(lines.size() + 1));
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
