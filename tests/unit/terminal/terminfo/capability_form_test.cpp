// What a parametrised capability is taken to be before it is used, and what
// it expands to: the program's expansion against unibilium's own, over every
// string of the entries the tests use and the whole language; the refusal of
// strings whose expansion would trap, take long or flood the terminal.
#include "terminal/terminfo/capability_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

#include "support/case_name.h"
#include "support/unibilium_expansion.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {
namespace {

using testing::ExpandedByUnibilium;

// The entries the tests run the program or the terminal probe on.
constexpr const char* kTestedEntries[] = {"xterm-256color", "vt100",           "linux",
                                          "screen",         "screen-256color", "tmux-256color",
                                          "rxvt",           "rxvt-unicode",    "dumb"};

// The parameters the program passes: rows and columns from 0, counts, colours.
constexpr std::pair<int, int> kParameters[] = {{0, 0},   {1, 1},    {7, 3},   {9, 10},     {15, 0},
                                               {24, 79}, {99, 100}, {255, 0}, {1023, 2047}};

struct EntryString {
    std::string name;
    std::string value;
};

// Every string capability of an entry, standard and extended, as unibilium reads it.
std::vector<EntryString> StringsOf(const char* terminalType) {
    std::vector<EntryString> strings;
    unibi_term* entry = unibi_from_term(terminalType);
    if (entry == nullptr) {
        return strings;
    }
    for (int name = unibi_string_begin_ + 1; name < unibi_string_end_; ++name) {
        auto capability = static_cast<unibi_string>(name);
        if (const char* value = unibi_get_str(entry, capability)) {
            strings.push_back({unibi_short_name_str(capability), value});
        }
    }
    for (std::size_t index = 0; index < unibi_count_ext_str(entry); ++index) {
        if (const char* value = unibi_get_ext_str(entry, index)) {
            strings.push_back({unibi_get_ext_str_name(entry, index), value});
        }
    }
    unibi_destroy(entry);
    return strings;
}

// Every string of every entry the tests use is safe to expand, and expands
// as unibilium expands it; where the program takes it for the plain form,
// never shorter than the least it was said to be.
TEST(CapabilityForm, EveryStringOfTheTestedEntriesIsReadAsUnibiliumReadsIt) {
    int entries = 0;
    int plainStrings = 0;
    for (const char* type : kTestedEntries) {
        std::vector<EntryString> strings = StringsOf(type);
        if (strings.empty()) {
            continue;  // not in this machine's database
        }
        ++entries;
        for (const EntryString& string : strings) {
            SCOPED_TRACE(std::string(type) + " " + string.name);
            CapabilityForm form = ReadCapabilityForm(string.value);
            EXPECT_TRUE(form.safe);
            EXPECT_EQ(IsSafeCapability(string.value), form.safe);
            for (auto [first, second] : kParameters) {
                EXPECT_EQ(ExpandCapability(string.value, first, second),
                          ExpandedByUnibilium(string.value, first, second))
                    << first << "," << second;
            }
            if (!form.plain) {
                continue;
            }
            ++plainStrings;
            for (auto [first, second] : kParameters) {
                std::string expected = ExpandedByUnibilium(string.value, first, second);
                std::string plain;
                AppendPlainExpansion(plain, form, first, second);
                EXPECT_EQ(plain, expected) << first << "," << second;
                EXPECT_EQ(PlainExpansionLength(form, first, second), expected.size());
                EXPECT_LE(form.least, expected.size());
            }
        }
    }
    // xterm-256color and vt100 come with every terminfo database.
    EXPECT_GE(entries, 2);
    EXPECT_GT(plainStrings, 0);
}

// The rest of the language as unibilium's formatter has it: printf's
// conversions with their flags, width and precision, constants, variables,
// arithmetic and comparisons, conditionals nested and chained, characters,
// delays, and the codes it does not know, which it sends as they stand.
TEST(CapabilityForm, TheWholeLanguageExpandsAsUnibiliumExpandsIt) {
    const char* strings[] = {
        "%p1%d|%p1%3d|%p1%-3d|%p1%03d|%p1%.3d|%p1%5.3d|%p1%+d|%p1% d|%p1%.0d",
        "%p1%o|%p1%#o|%p1%x|%p1%#x|%p1%X|%p1%#X|%p1%#08x|%p1%:-6x|%p1%:+d|%p1%#.0o",
        "%p1%s|%p1%5s|%p1%-5s|%p1%l%d|%p2%c%p1%'A'%+%c",
        "%p1%{10}%*%p2%+%d;%p1%p2%-%d;%p2%{3}%/%d;%p2%{3}%m%d;%{65535}%{65535}%*%d",
        "%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d %p1%!%d %p1%~%d %p1%p2%=%d %p1%p2%<%d %p1%p2%>%d",
        "%p1%p2%A%d %p1%p2%O%d %p1%Pa%ga%ga%+%d %p2%PZ%gZ%d %gq%d",
        "[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
        "%?%p1%t%?%p2%tboth%eone%;%enone%;|%?%p1%{5}%>%tbig%e%p1%{2}%>%tmid%esmall%;",
        "%i%p1%d;%p2%d;%p1%p2%+%d %p3%d %p9%d",
        "a%%b%zc%pd%Pe%g!%{x}%'x%{12%;%",
        "$<5>x$<2.5*/>y$<3/*>$z$<8",
        "%p1%{100}%/%{3}%*%p2%{7}%m%-%{2}%<%t%{1}%e%{0}%;%d",
    };
    for (const char* string : strings) {
        SCOPED_TRACE(string);
        ASSERT_TRUE(IsSafeCapability(string));
        for (auto [first, second] : kParameters) {
            EXPECT_EQ(ExpandCapability(string, first, second),
                      ExpandedByUnibilium(string, first, second))
                << first << "," << second;
        }
    }
}

struct SafetyCase {
    const char* name;
    const char* capability;
    bool safe;
};

class CapabilitySafety : public ::testing::TestWithParam<SafetyCase> {};

// A string is refused where unibilium's formatter would divide by zero or the
// least int by -1 (both end the program with SIGFPE), print a field so wide
// that it runs for seconds, or give kilobytes; what real entries use passes.
TEST_P(CapabilitySafety, IsRefusedWhereItsExpansionCouldTrapOrFlood) {
    const SafetyCase& c = GetParam();
    EXPECT_EQ(IsSafeCapability(c.capability), c.safe);
    EXPECT_EQ(ReadCapabilityForm(c.capability).safe, c.safe);
    if (!c.safe) {
        EXPECT_EQ(ExpandCapability(c.capability, 1, 1), "");  // never handed to the formatter
    }
}

std::string Repeated(const std::string& piece, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) {
        out += piece;
    }
    return out;
}

const std::string kWideFields = Repeated("%p1%64d", 80);  // 80 fields of 64 blanks and digits
const std::string kManyPushes = Repeated("%p1", 123) + "%{5}%/%d";

INSTANTIATE_TEST_SUITE_P(
    Strings, CapabilitySafety,
    ::testing::Values(
        SafetyCase{"DivisionByZero", "\x1b[%p1%{0}%/%d;%p2%dH", false},
        SafetyCase{"RemainderByZero", "\x1b[%p1%{0}%m%dG", false},
        SafetyCase{"DivisionByAParameter", "\x1b[%p1%p2%/%dH", false},
        SafetyCase{"DivisionByAReckonedNumber", "\x1b[%p1%p2%{1}%-%/%dH", false},
        SafetyCase{"DivisionAfterAConditional", "\x1b[%p1%?%p2%t%{4}%e%{0}%;%/%dH", false},
        // atoi makes -1 of it: the least int over -1 traps as a division by zero does.
        SafetyCase{"LeastIntByMinusOne", "\x1b[%{2147483647}%{1}%+%{4294967295}%/%dH", false},
        SafetyCase{"ConstantBeyondAnInt", "\x1b[%{99999999999}%p1%+%dG", false},
        SafetyCase{"FieldOfTwoThousandMillion", "\x1b[%p1%2000000000d;%p2%dH", false},
        SafetyCase{"PrecisionOfTwoThousandMillion", "\x1b[%p1%.2000000000dX", false},
        SafetyCase{"StringFieldOfAMillion", "\x1b[%p1%1000000sm", false},
        SafetyCase{"KilobytesOfFields", kWideFields.c_str(), false},
        // unibilium's stack holds 123: past it a push is lost, and the division
        // takes what stands below the constant.
        SafetyCase{"MorePushesThanTheStackHolds", kManyPushes.c_str(), false},
        SafetyCase{"DivisionByAConstant", "\x1b[%p1%{8}%/%d;%p1%{8}%m%dm", true},
        SafetyCase{"DivisionByACharacter", "%p1%'A'%/%d", true},
        SafetyCase{"XtermColour",
                   "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", true},
        SafetyCase{"NarrowFields", "\x1b]4;%p1%d;rgb:%p2%{65535}%*%{1000}%/%4.4X\x1b\\", true},
        SafetyCase{"PlainCursorAddress", "\x1b[%i%p1%d;%p2%dH", true},
        SafetyCase{"NoParameters", "\x1b[H\x1b[2J", true}),
    testing::ByCaseName());

// The plain form: text, parameters printed as decimals, counted from 1 where
// %i says so, %% as a percent sign; any other code is not plain.
TEST(CapabilityForm, ThePlainFormIsTextAndDecimals) {
    CapabilityForm cup = ReadCapabilityForm("\x1b[%i%p1%d;%p2%dH");
    ASSERT_TRUE(cup.plain);
    EXPECT_EQ(cup.least, 6U);
    std::string out;
    AppendPlainExpansion(out, cup, 24, 79);
    EXPECT_EQ(out, "\x1b[25;80H");
    for (const char* notPlain : {"%p1%c", "\x1b[%p1%02dH", "%p1%{8}%+%d", "%p1", "%d",
                                 "\x1b[%p1%dH$<5>", "%p1%p2%d%d", "\x1b[%p1%i%d"}) {
        EXPECT_FALSE(ReadCapabilityForm(notPlain).plain) << notPlain;
    }
    EXPECT_TRUE(ReadCapabilityForm("").plain);
}

// An expansion too long for the first buffer is made again in a larger one,
// from the same parameters: %i, which counts them up in place, counts once.
TEST(CapabilityForm, ALongExpansionCountsFromOneOnce) {
    std::string padding(80, '-');
    EXPECT_EQ(ExpandCapability(padding + "%i%p1%02d;%p2%02d", 4, 9), padding + "05;10");
}

}  // namespace
}  // namespace vexaline
