// The sample LETTERS and FROM_WHO in data/: every entry loads through the
// menu from the files on disk, and the files keep the exact format.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/data_file_source.h"
#include "selection/selection_menu.h"
#include "support/screen_grid.h"
#include "support/screen_recorder.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::RowText;

// The directory is a macro that the build must define as a string literal.
const std::string kDataDirectory = VEXALINE_DATA_DIR;

// The data files of the sample directory, opened as the program opens them.
class SampleFiles final : public Files {
  public:
    std::unique_ptr<SequentialReader> OpenDataFile(const std::string& name) override {
        // The menu passes a bare name such as LETTERS, and the directory is put in front here.
        return OpenDataFileOnDisk(kDataDirectory + "/" + name);
    }
    void WriteLetterFile(const std::string&, const std::string&) override {
        // Throwing turns an unexpected write into a failed test instead of letting it touch the
        // sample files or pass unnoticed.
        throw std::logic_error("the sample data is only read");
    }
    void PrintLetter(const std::string&, const std::string&) override {
        throw std::logic_error("the sample data is only read");
    }
};

struct Loaded {
    std::vector<std::string> titles;  // as the menu lists them
    std::vector<std::string> lines;
    // Starts at -1, a value that none of the keys '1' to '3' stands for, so an unset choice cannot
    // match.
    int choice = -1;
};

// Plays one menu visit: queues the key, lets ChooseFromFile list and load, then reads the titles
// from the first recorded screen and the lines from the list. The capacity limits how many lines
// can be stored.
Loaded LoadSample(const std::string& fileName, int capacity, KeyCode key) {
    testing::WatchedConsole w;
    testing::TestConsole& t = w.t;
    SampleFiles files;
    // Declared after files, so it is destroyed first and files outlives it.
    Console console = w.ConsoleWith(files);
    t.screen.SetTextWindow(3, 24);
    t.keyboard.Key(key);
    TextList lines(capacity);
    int counter = 0;
    Loaded loaded;
    FileChoice chosen = ChooseFromFile(console, fileName, lines);
    counter += chosen.lineCount;
    loaded.choice = chosen.choice;
    // Titles start on row 6 and the window ends on row 24; the first blank row ends the list.
    for (int row = 6; row <= 24; ++row) {
        std::string text = RowText(w.watcher.snapshots.at(0), row);
        if (text.empty()) {
            break;
        }
        // Skips the five dots and the blank, six characters, to keep the bare title.
        loaded.titles.push_back(text.substr(text.find("..... ") + 6));
    }
    // TextList counts from 1, so the loaded lines are elements 1 to counter.
    for (int k = 1; k <= counter; ++k) {
        loaded.lines.push_back(ToUtf8(lines[k]));
    }
    return loaded;
}

std::string FileBytes(const std::string& name) {
    // Binary mode keeps CR LF as two bytes on platforms whose text mode would turn them into one.
    std::ifstream in(kDataDirectory + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(SampleData, LettersHoldsTheThreeFormLettersThatPageTwoAnnounces) {
    // Three letters give four titles, because the menu's own last line is read from the screen
    // along with them.
    const std::vector<std::string> titles = {"Plain Statement", "Computer to Computer",
                                             "To The Big Shots", "Add your own."};
    for (KeyCode key : {'1', '2', '3'}) {
        SCOPED_TRACE(std::string("letter ") + static_cast<char>(key));
        Loaded letter = LoadSample("LETTERS", 10, key);
        EXPECT_EQ(letter.titles, titles);
        // Digits have consecutive codes, so '2' - '0' is 2, the number of the entry chosen.
        EXPECT_EQ(letter.choice, key - '0');
        ASSERT_GE(letter.lines.size(), 3u);
        EXPECT_LE(letter.lines.size(), 10u);
        for (const std::string& line : letter.lines) {
            // ToText is measured, not the UTF-8 string, so an accented letter counts once and not
            // as two bytes.
            EXPECT_LE(ToText(line).size(), 70u) << line;
        }
    }
    // The user sets the number in line 3 of the first letter: a digit and a blank.
    std::string numberLine = LoadSample("LETTERS", 10, '1').lines.at(2);
    std::size_t digit = numberLine.find_first_of("0123456789");
    ASSERT_NE(digit, std::string::npos);
    // at() throws if the digit ends the line, which fails the test just as a wrong character
    // would.
    EXPECT_EQ(numberLine.at(digit + 1), ' ');
}

TEST(SampleData, FromWhoHoldsCompleteSendersOneWithoutPhone) {
    int withoutPhone = 0;
    for (KeyCode key : {'1', '2', '3'}) {
        SCOPED_TRACE(std::string("sender ") + static_cast<char>(key));
        Loaded sender = LoadSample("FROM_WHO", 6, key);
        // Three senders plus the add-your-own line.
        EXPECT_EQ(sender.titles.size(), 4u);
        // A sender without a phone still has six lines, the sixth being empty. ASSERT guards the
        // fixed indexes below.
        ASSERT_EQ(sender.lines.size(), 6u);
        for (int field = 0; field < 5; ++field) {
            EXPECT_FALSE(sender.lines[static_cast<std::size_t>(field)].empty());
            EXPECT_LE(ToText(sender.lines[static_cast<std::size_t>(field)]).size(), 31u);
        }
        // Adds up over the three senders; the total must be exactly one.
        withoutPhone += sender.lines[5].empty() ? 1 : 0;
    }
    EXPECT_EQ(withoutPhone, 1);
}

// Every line ends in CR LF, with no stray CR or LF, and nothing follows the last one.
TEST(SampleData, FilesEndEveryLineWithCarriageReturnAndLineFeed) {
    for (const char* name : {"LETTERS", "FROM_WHO"}) {
        SCOPED_TRACE(name);
        std::string bytes = FileBytes(name);
        // Keeps size() - 2 below from wrapping around on a file shorter than two bytes.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                // A CR as the very last byte makes at() throw, so it fails here too.
                EXPECT_EQ(bytes.at(i + 1), '\n') << "at byte " << i;
            } else if (bytes[i] == '\n') {
                // An LF at byte 0 has nothing before it; comparing 0 with CR makes it fail without
                // reading ahead of the string.
                EXPECT_EQ(i > 0 ? bytes[i - 1] : 0, '\r') << "at byte " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vexaline
