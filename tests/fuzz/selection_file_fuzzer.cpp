// libFuzzer target over the data file reader. The input is a data file as a
// user might write it. It is read as the selection menu reads it: the title
// pass, then the loading pass for every choice 1 to 9, into lists of the
// capacities of the letter body (10) and the address fields (6); again with
// the bytes handed over in small pieces, and again cut at its first character
// 26: all three readings must agree. Then it is read with a sequence of
// reader operations picked by the input's first bytes. A file may be refused
// only with the reader's own reports; anything else, or a result that breaks
// a reading rule, is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_finding.h"
#include "platform/errors/platform_error.h"
#include "platform/files/byte_source.h"
#include "platform/text/text_list.h"
#include "selection/selection_file.h"
#include "selection/sequential_reader.h"

namespace vexaline {
namespace {

constexpr int kLastChoice = 9;
constexpr int kLetterBodyCapacity = 10;
constexpr int kAddressFieldsCapacity = 6;
constexpr std::size_t kMostOperations = 64;
constexpr const char* kFileName = "LETTERS";

using fuzzing::Require;

// Hands the bytes over a few at a time, so characters and line ends are split
// across refills of the reader's buffer.
class PiecewiseByteSource final : public ByteSource {
  public:
    PiecewiseByteSource(std::string_view bytes, std::size_t pieceSize)
        : bytes_(bytes), pieceSize_(pieceSize) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        std::size_t count = std::min({size, pieceSize_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

  private:
    std::string_view bytes_;
    std::size_t pieceSize_;
    std::size_t position_ = 0;
};

// Only the reader's own reports may end a reading; the loading pass adds the
// one for an entry line too short to lose its quotes.
void RequireReaderReport(const PlatformError& error, bool loading = false) {
    Require(error.Message() == ErrorMessage::InputPastEndOfFile ||
                error.Message() == ErrorMessage::Overflow ||
                (loading && error.Message() == ErrorMessage::IllegalFunctionCall),
            "the reader failed with a report that is not its own");
    Require(error.Place().rfind(std::string(kFileName) + ":", 0) == 0,
            "the code place does not name the file");
}

// Checks every result against the reading rules that hold for any file.
class CheckedReader {
    // Runs a read; a result after the end, or a report that is not the
    // reader's own, breaks the rules.
    template <typename Operation>
    auto Checked(Operation operation) {
        bool endBefore = endSeen_;
        try {
            auto result = operation();
            Require(!endBefore, "an item was read after the end of the data");
            return result;
        } catch (const PlatformError& error) {
            RequireReaderReport(error);
            throw;
        }
    }

  public:
    CheckedReader(std::string_view bytes, std::size_t pieceSize)
        : reader_(std::make_unique<PiecewiseByteSource>(bytes, pieceSize), kFileName),
          // A file without a carriage return reads each line feed as CR LF.
          mostCharacters_(bytes.size() +
                          static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'))) {}

    int Number() {
        int value = Checked([&] { return reader_.ReadNumber(); });
        Require(value >= -32768 && value <= 32767, "a number item outside -32768..32767");
        return value;
    }

    Text StringItem() {
        Text item = Checked([&] { return reader_.ReadStringItem(); });
        Count(item);
        return item;
    }

    Text Line() {
        Text line = Checked([&] { return reader_.ReadLine(); });
        Require(line.find(U"\r\n") == Text::npos, "a whole line holds a line end");
        Count(line);
        return line;
    }

    bool AtEnd() {
        bool atEnd = reader_.AtEnd();
        Require(!(endSeen_ && !atEnd), "the end of the data came back");
        endSeen_ = endSeen_ || atEnd;
        return atEnd;
    }

  private:
    void Count(const Text& text) {
        Require(text.find(U'\x1A') == Text::npos, "a character 26 was read as data");
        charactersRead_ += text.size();
        Require(charactersRead_ <= mostCharacters_, "more characters read than bytes given");
    }

    SequentialReader reader_;
    std::size_t mostCharacters_;
    std::size_t charactersRead_ = 0;
    bool endSeen_ = false;
};

std::string Report(const PlatformError& error) {
    return "!" + error.Message() + " at " + error.Place();
}

// The title pass: titles come numbered 1 to the entry count, in order. The
// result lists what the menu would show.
std::string ReadMenu(std::string_view bytes, std::size_t pieceSize) {
    SequentialReader reader(std::make_unique<PiecewiseByteSource>(bytes, pieceSize), kFileName);
    std::string shown;
    int titlesShown = 0;
    try {
        int count = ReadTitles(reader, [&](int number, const Text& title) {
            Require(number == titlesShown + 1, "titles out of order");
            Require(title.find(U'\x1A') == Text::npos, "a character 26 was read as data");
            titlesShown = number;
            shown += ToUtf8(title) + "\n";
        });
        Require(count >= 0 && count == titlesShown, "the entry count differs from the titles");
    } catch (const PlatformError& error) {
        RequireReaderReport(error);
        shown += Report(error);
    }
    return shown;
}

// What the loading pass for one choice made of the file: the lines stored, or
// the report that ended it.
struct Loaded {
    std::string outcome;
    bool failed = false;
    int stored = 0;
};

// The loading pass for one choice: it stores at most the list's capacity,
// from line 1 on, and leaves every other element as it was.
Loaded LoadChoice(std::string_view bytes, std::size_t pieceSize, int choice, int capacity) {
    // No reading yields a character past U+10FFFF; one character needs no allocation.
    static const Text kUntouched(1, static_cast<char32_t>(0x110000));
    SequentialReader reader(std::make_unique<PiecewiseByteSource>(bytes, pieceSize), kFileName);
    TextList lines(capacity);
    for (int k = 1; k <= capacity; ++k) {
        lines[k] = kUntouched;
    }
    Loaded loaded;
    try {
        loaded.stored = LoadEntry(reader, choice, lines);
        Require(loaded.stored >= 0 && loaded.stored <= capacity,
                "more lines stored than the list holds");
    } catch (const PlatformError& error) {
        RequireReaderReport(error, true);
        loaded.outcome = Report(error);
        loaded.failed = true;
        return loaded;
    }
    for (int k = 1; k <= loaded.stored; ++k) {
        Require(lines[k].find(U"\r\n") == Text::npos, "a stored line holds a line end");
        loaded.outcome += ToUtf8(lines[k]) + "\n";
    }
    for (int k = loaded.stored + 1; k <= capacity; ++k) {
        Require(lines[k] == kUntouched, "a line past the stored ones was changed");
    }
    return loaded;
}

// What one choice loads into either list. A list of 6 is filled exactly as
// one of 10 is unless the record has more than 6 lines, so its pass runs only
// when the pass for 10 stored more than 6 or failed.
std::string LoadIntoBothLists(std::string_view bytes, std::size_t pieceSize, int choice) {
    Loaded body = LoadChoice(bytes, pieceSize, choice, kLetterBodyCapacity);
    bool sameForFields = !body.failed && body.stored <= kAddressFieldsCapacity;
    std::string fields = sameForFields
                             ? body.outcome
                             : LoadChoice(bytes, pieceSize, choice, kAddressFieldsCapacity).outcome;
    return "|" + body.outcome + "|" + fields;
}

// Everything a selection can make of the file: the menu, and what every
// choice loads into either list. A record numbered c needs the digit c in the
// file; every choice whose digit is missing matches no record and so loads as
// any other such choice does, and one pass stands for them all.
std::string ReadAsTheMenuDoes(std::string_view bytes, std::size_t pieceSize) {
    std::string outcome = ReadMenu(bytes, pieceSize);
    std::optional<std::string> unmatched;
    for (int choice = 1; choice <= kLastChoice; ++choice) {
        bool mayMatch = bytes.find(static_cast<char>('0' + choice)) != std::string_view::npos;
        if (!mayMatch && unmatched) {
            outcome += *unmatched;
            continue;
        }
        std::string loaded = LoadIntoBothLists(bytes, pieceSize, choice);
        if (!mayMatch) {
            unmatched = loaded;
        }
        outcome += loaded;
    }
    return outcome;
}

std::size_t PieceSizeOf(std::string_view bytes) {
    return bytes.empty() ? 1 : static_cast<unsigned char>(bytes[0]) % 7 + 1;
}

// Any order of operations, picked by the first bytes, in small pieces.
void ReadInAnyOrder(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    CheckedReader reader(bytes, PieceSizeOf(bytes));
    std::size_t operations = std::min(bytes.size(), kMostOperations);
    // Past the end every read fails alike; two of them show that it does.
    int readsPastTheEnd = 0;
    for (std::size_t i = 0; i < operations && readsPastTheEnd < 2; ++i) {
        try {
            switch (static_cast<unsigned char>(bytes[i]) % 4) {
                case 0:
                    reader.Number();
                    break;
                case 1:
                    reader.StringItem();
                    break;
                case 2:
                    reader.Line();
                    break;
                default:
                    reader.AtEnd();
            }
        } catch (const PlatformError& error) {
            readsPastTheEnd += error.Message() == ErrorMessage::InputPastEndOfFile ? 1 : 0;
        }
    }
}

}  // namespace
}  // namespace vexaline

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexaline;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string outcome = ReadAsTheMenuDoes(bytes, bytes.size() + 1);
    // How the bytes arrive must not matter, nor anything after a character 26.
    Require(ReadAsTheMenuDoes(bytes, PieceSizeOf(bytes)) == outcome,
            "the reading depends on how the bytes arrive");
    std::size_t endOfData = bytes.find('\x1A');
    if (endOfData != std::string_view::npos) {
        Require(ReadAsTheMenuDoes(bytes.substr(0, endOfData), endOfData + 1) == outcome,
                "what follows a character 26 changed the reading");
    }
    ReadInAnyOrder(bytes);
    return 0;
}
