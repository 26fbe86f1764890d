// Malformed and unusual data files, each read through the menu as a user would
// meet it: what the menu lists, what it loads, or how the program ends.
#include "selection/selection_file.h"

#include <gtest/gtest.h>

#include "selection/selection_menu.h"
#include "support/case_name.h"
#include "support/screen_grid.h"
#include "support/screen_recorder.h"
#include "support/selection_files.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::CrLfLines;
using testing::RowText;
using testing::WithLineFeedEnds;

struct FileCase {
    const char* name;
    std::string fileName;  // LETTERS holds 10 lines, FROM_WHO 6
    std::string bytes;
    KeyCode key;
    // "[titles] choice [stored lines]", lists joined by '|', or "! message at place".
    std::string outcome;
    friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }
};

// The titles as the menu lists them: the text after the dots on rows 6 on, up
// to the add-your-own line.
std::string ListedTitles(const TextScreen& menu) {
    std::string titles;
    for (int row = 6; row <= 24; ++row) {
        std::string text = RowText(menu, row);
        if (text.find("..... Add your own.") != std::string::npos) {
            break;
        }
        titles += (row > 6 ? "|" : "") + text.substr(text.find("..... ") + 6);
    }
    return titles;
}

std::string Play(const FileCase& c, TextList& lines, int& counter) {
    testing::WatchedConsole w;
    testing::TestConsole& t = w.t;
    t.screen.SetTextWindow(3, 24);
    t.files.dataFiles[c.fileName] = c.bytes;
    t.keyboard.Key(c.key);
    int choice = -1;
    try {
        FileChoice chosen = ChooseFromFile(w.console, c.fileName, lines);
        counter += chosen.lineCount;
        choice = chosen.choice;
    } catch (const PlatformError& error) {
        return "! " + error.Message() + " at " + error.CodePlace();
    }
    std::string stored;
    for (int k = 1; k <= counter; ++k) {
        stored += (k > 1 ? "|" : "") + ToUtf8(lines[k]);
    }
    return "[" + ListedTitles(w.watcher.snapshots.at(0)) + "] " + std::to_string(choice) + " [" +
           stored + "]";
}

class MalformedFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(MalformedFiles, MeetEachFileWithItsOutcome) {
    const FileCase& c = GetParam();
    TextList lines(c.fileName == "FROM_WHO" ? 6 : 10);
    for (int k = 1; k <= lines.Capacity(); ++k) {
        lines[k] = U"-";
    }
    int counter = 0;
    std::string outcome = Play(c, lines, counter);
    EXPECT_EQ(outcome, c.outcome);
    if (outcome.starts_with("!")) {
        return;
    }
    // Nothing was stored past the lines counted.
    for (int k = std::max(counter, 0) + 1; k <= lines.Capacity(); ++k) {
        EXPECT_EQ(lines[k], U"-") << "line " << k;
    }
}

std::string TwelveLineRecord() {
    std::string bytes = CrLfLines({"0, 2", "Long", "Short", "1, 12"});
    for (int k = 1; k <= 12; ++k) {
        bytes += "\"" + std::to_string(k) + "\"\r\n";
    }
    return bytes + CrLfLines({"2, 1", "\"short one\""});
}

// The worked example of the format.
const std::string kTwoLetters =
    CrLfLines({"0, 2", "Polite request", "\"Final notice, please act\"", "1, 2",
               "\"I am writing about my recent order.\"", "\"Please reply within two weeks.\"",
               "2, 1", "\"This is my last letter on this matter.\""});
const std::string kTwoLettersOutcome =
    "[Polite request|Final notice, please act] 2 [This is my last letter on this matter.]";
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// A title and an entry line longer than the longest text, between short ones.
std::string LongLines() {
    return CrLfLines({"0, 2", std::string(40000, 'T'), "Short", "1, 1",
                      "\"" + std::string(40000, 'L') + "\"", "2, 1", "\"two\""});
}

const std::string kSender =
    CrLfLines({"0, 1", "Ann", "1, 8", "\"Ann Example\"", "\"1 Main St\"", "\"Smallville\"",
               "\"KS\"", "\"66002\"", "\"555-0100\"", "\"extra 7\"", "\"extra 8\""});

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFiles,
    ::testing::Values(
        FileCase{"LineCountPromisesMoreLinesThanFollow", "LETTERS",
                 CrLfLines({"0, 1", "Only", "1, 3", "\"a\"", "\"b\""}), '1',
                 "! Input past end of file at LETTERS:6"},
        FileCase{"OneCharacterLineLoaded", "LETTERS",
                 CrLfLines({"0, 1", "Only", "1, 2", "\"a\"", "x"}), '1',
                 "! Illegal function call at LETTERS:5"},
        FileCase{"OneCharacterLineOnlySkipped", "LETTERS",
                 CrLfLines({"0, 2", "First", "Second", "1, 1", "x", "2, 1", "\"kept\""}), '2',
                 "[First|Second] 2 [kept]"},
        FileCase{"TwoCharacterLineStoresEmptyLine", "LETTERS",
                 CrLfLines({"0, 1", "T", "1, 3", "\"\"", "\"b\"", " \"c\" "}), '1',
                 "[T] 1 [|b|\"c\"]"},
        FileCase{"SameNumberTwiceLoadsTheFirst", "LETTERS",
                 CrLfLines({"0, 1", "T", "1, 1", "\"first\"", "1, 1", "\"second\""}), '1',
                 "[T] 1 [first]"},
        FileCase{"RecordsInAnyOrder", "LETTERS",
                 CrLfLines({"0, 2", "A", "B", "2, 1", "\"two\"", "1, 1", "\"one\""}), '1',
                 "[A|B] 1 [one]"},
        FileCase{"MarkerEqualToChoiceLoadsTheTitleLines", "LETTERS",
                 CrLfLines({"1, 2", "Alpha", "\"Beta, Gamma\"", "1, 1", "\"record\""}), '1',
                 "[Alpha|Beta, Gamma] 1 [lph|Beta, Gamma]"},
        FileCase{"RecordOfZeroLines", "LETTERS", CrLfLines({"0, 1", "T", "1, 0", "2, 1", "\"x\""}),
                 '1', "[T] 1 []"},
        FileCase{"UnquotedTitleWithCommaIsTwoTitles", "LETTERS",
                 CrLfLines({"0, 2", "Polite, firm", "Third", "1, 1", "\"one\"", "2, 1", "\"two\""}),
                 '2', "[Polite|firm] 2 [two]"},
        // Two blank lines read as a record numbered 0 holding 0 lines.
        FileCase{"PairOfBlankLinesBetweenRecords", "LETTERS",
                 CrLfLines({"0, 1", "T", "", "", "1, 1", "\"a\""}), '1', "[T] 1 [a]"},
        // One blank line reads as 0 and shifts every later field.
        FileCase{"BlankLineWhereANumberStands", "LETTERS",
                 CrLfLines({"0, 1", "T", "", "1, 1", "\"a\""}), '1',
                 "! Input past end of file at LETTERS:6"},
        FileCase{"ChosenNumberWithoutRecord", "LETTERS",
                 CrLfLines({"0, 2", "A", "B", "1, 1", "\"a\""}), '2', "[A|B] 2 []"},
        // Nothing after character 26 is read, not even a malformed record.
        FileCase{"EndsInCharacter26", "LETTERS",
                 CrLfLines({"0, 2", "A", "B", "1, 1", "\"a\""}) + "\x1A"
                                                                  "junk\r\n",
                 '2', "[A|B] 2 []"},
        FileCase{"TooManyLinesForLetterBody", "LETTERS", TwelveLineRecord(), '1',
                 "[Long|Short] 1 [1|2|3|4|5|6|7|8|9|10]"},
        FileCase{"RecordAfterAnOverlongOne", "LETTERS", TwelveLineRecord(), '2',
                 "[Long|Short] 2 [short one]"},
        FileCase{"TooManyLinesForAddressFields", "FROM_WHO", kSender, '1',
                 "[Ann] 1 [Ann Example|1 Main St|Smallville|KS|66002|555-0100]"},
        // Bytes that are not UTF-8 read as code page 437: 0x82 is é, 0x81 is ü.
        FileCase{"InvalidUtf8", "LETTERS", CrLfLines({"0, 1", "Caf\x82", "1, 1", "\"M\x81ller\""}),
                 '1', "[Café] 1 [Müller]"},
        FileCase{"ValidUtf8", "LETTERS",
                 CrLfLines({"0, 1", "Caf\xC3\xA9", "1, 1",
                            "\"Gr\xC3\xBC\xC3\x9F"
                            "e\""}),
                 '1', "[Café] 1 [Grüße]"},
        FileCase{"NumberOver32767InRecord", "LETTERS",
                 CrLfLines({"0, 1", "T", "1, 40000", "\"x\""}), '1', "! Overflow at LETTERS:3"},
        FileCase{"NumberOver32767InHeader", "FROM_WHO", CrLfLines({"0, 32768", "T"}), '1',
                 "! Overflow at FROM_WHO:1"},
        // A negative entry count reads as no entries: only the add-your-own line.
        FileCase{"NegativeEntryCount", "LETTERS", CrLfLines({"0, -3", "1, 1", "\"x\""}), '1',
                 "[] 0 []"},
        FileCase{"FewerTitlesThanTheCount", "LETTERS", CrLfLines({"0, 3", "A", "B"}), '1',
                 "! Input past end of file at LETTERS:4"},
        // Unix line ends and a byte order mark read as the CR LF file does.
        FileCase{"LineFeedLineEnds", "LETTERS", WithLineFeedEnds(kTwoLetters), '2',
                 kTwoLettersOutcome},
        FileCase{"ByteOrderMark", "LETTERS", kByteOrderMark + kTwoLetters, '2', kTwoLettersOutcome},
        FileCase{"ByteOrderMarkAndLineFeedLineEnds", "FROM_WHO",
                 kByteOrderMark + WithLineFeedEnds(kTwoLetters), '2', kTwoLettersOutcome},
        // The mark is no part of the header marker: 1 here, so title lines load.
        FileCase{"ByteOrderMarkBeforeAMarker", "LETTERS",
                 kByteOrderMark + CrLfLines({"1, 1", "\"Alpha\"", "1, 1", "\"record\""}), '1',
                 "[Alpha] 1 [Alpha]"},
        // A title is cut on its row; a stored line keeps the longest text less
        // its first and last character, and the rest of each is read past.
        FileCase{"LongerThanTheLongestText", "LETTERS", LongLines(), '1',
                 "[" + std::string(54, 'T') + "|Short] 1 [" + std::string(32765, 'L') + "]"},
        FileCase{"RecordAfterALongLine", "LETTERS", LongLines(), '2',
                 "[" + std::string(54, 'T') + "|Short] 2 [two]"},
        FileCase{"NegativeLineCountHoldsNoLines", "LETTERS",
                 CrLfLines({"0, 2", "A", "B", "1, -2", "2, 1", "\"b\""}), '2', "[A|B] 2 [b]"}),
    testing::ByCaseName());

// The loading pass on its own, as the menu runs it: line k of the record goes
// to element k, whatever the list held there.
TEST(LoadEntry, StoresFromLineOneAndLeavesTheRest) {
    SequentialReader reader(
        std::make_unique<MemoryByteSource>(CrLfLines({"0, 1", "T", "1, 2", "\"a\"", "\"b\""})),
        "FROM_WHO");
    TextList fields(6);
    fields[3] = U"kept";
    EXPECT_EQ(LoadEntry(reader, 1, fields), 2);
    EXPECT_EQ(fields[1], U"a");
    EXPECT_EQ(fields[2], U"b");
    EXPECT_EQ(fields[3], U"kept");
}

}  // namespace
}  // namespace vexaline
