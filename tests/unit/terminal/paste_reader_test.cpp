// The body of a paste read up to its end marker, over reads cut anywhere.
#include "platform/terminal/paste_reader.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include <vector>

namespace vexaline {
namespace {

constexpr const char* kEnd = "\x1b[201~";

struct ReaderCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::size_t> taken;  // of each read
    std::optional<std::string> pasted;
    friend void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }
};

class PasteReads : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(PasteReads, TakeThePasteUpToItsEnd) {
    const ReaderCase& c = GetParam();
    PasteReader reader(kEnd);
    reader.Open();
    std::vector<std::size_t> taken;
    for (const std::string& read : c.reads) {
        taken.push_back(reader.Take(read));
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.TakeClosed(), c.pasted);
}

const std::string kLongest(kLongestPaste, 'a');

INSTANTIATE_TEST_SUITE_P(
    Table, PasteReads,
    ::testing::Values(
        // What follows the end marker is left for the keys.
        ReaderCase{"InOneRead", {"Acme\r\nInc\x1b[201~rest"}, {15}, "Acme\r\nInc"},
        ReaderCase{"TheMarkerCutByReads", {"hel", "lo\x1b[2", "01~x"}, {3, 5, 3}, "hello"},
        ReaderCase{"EscInsideIsText", {"a\x1b[2b\x1bOA", kEnd}, {8, 6}, "a\x1b[2b\x1bOA"},
        ReaderCase{"AsLongAsItMayBe", {kLongest, kEnd}, {kLongestPaste, 6}, kLongest},
        // One longer is read past to its end, so that none of it is typed,
        // and nothing of it is taken.
        ReaderCase{"LongerThanItMayBe",
                   {kLongest, "b", "c\x1b[20", "1~d"},
                   {kLongestPaste, 1, 5, 2},
                   std::nullopt}),
    testing::ByCaseName());

TEST(PasteReader, GivenUpItTakesNothingAndStartsAfreshAtTheNext) {
    PasteReader reader(kEnd);
    reader.Open();
    EXPECT_EQ(reader.Take("lost"), 4U);
    reader.GiveUp();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.TakeClosed(), std::nullopt);
    reader.Open();
    EXPECT_EQ(reader.Take(std::string("next") + kEnd), 10U);
    EXPECT_EQ(reader.TakeClosed(), "next");
}

}  // namespace
}  // namespace vexaline
