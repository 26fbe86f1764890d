// libFuzzer target over the data file reader. The input is a data file as a
// user might write it. It is read the way the selection menu reads it (the
// title pass, then a record scan for every choice 1 to 9) and once more with
// a sequence of reader operations picked by the input's first bytes, through
// a source that hands the bytes over in small pieces. The reader may refuse
// a file only with its own reports; anything else, or a result that breaks
// a reading rule, is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/platform_error.h"
#include "platform/sequential_reader.h"

namespace vexaline {
namespace {

constexpr int kLastChoice = 9;
constexpr std::size_t kMostOperations = 64;
constexpr const char* kFileName = "LETTERS";

void Require(bool condition, const char* rule) {
    if (!condition) {
        std::fprintf(stderr, "reading rule broken: %s\n", rule);
        std::abort();
    }
}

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

// Only the reader's own reports may end a reading.
void RequireReaderReport(const PlatformError& error) {
    Require(error.Message() == ErrorMessage::InputPastEndOfFile ||
                error.Message() == ErrorMessage::Overflow,
            "the reader failed with a report that is not its own");
    Require(error.CodePlace().rfind(std::string(kFileName) + ":", 0) == 0,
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
          inputSize_(bytes.size()) {}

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
        Require(charactersRead_ <= inputSize_, "more characters read than bytes given");
    }

    SequentialReader reader_;
    std::size_t inputSize_;
    std::size_t charactersRead_ = 0;
    bool endSeen_ = false;
};

// The title pass: the header's two numbers, then one string item per title.
void ReadTitles(std::string_view bytes) {
    CheckedReader reader(bytes, bytes.size() + 1);
    try {
        reader.Number();
        int count = reader.Number();
        for (int title = 1; title <= count; ++title) {
            reader.StringItem();
        }
    } catch (const PlatformError&) {
    }
}

// The record scan for one choice: records of a number and a line count, each
// followed by its lines, until the chosen one or the end of the data.
void ScanRecords(std::string_view bytes, int choice) {
    CheckedReader reader(bytes, bytes.size() + 1);
    try {
        while (!reader.AtEnd()) {
            int number = reader.Number();
            int lineCount = reader.Number();
            for (int line = 1; line <= lineCount; ++line) {
                reader.Line();
            }
            if (number == choice) {
                return;
            }
        }
    } catch (const PlatformError&) {
    }
}

// Any order of operations, picked by the first bytes, in small pieces.
void ReadInAnyOrder(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    std::size_t pieceSize = static_cast<unsigned char>(bytes[0]) % 7 + 1;
    CheckedReader reader(bytes, pieceSize);
    std::size_t operations = std::min(bytes.size(), kMostOperations);
    for (std::size_t i = 0; i < operations; ++i) {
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
        } catch (const PlatformError&) {
        }
    }
}

}  // namespace
}  // namespace vexaline

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vexaline::ReadTitles(bytes);
    for (int choice = 1; choice <= vexaline::kLastChoice; ++choice) {
        vexaline::ScanRecords(bytes, choice);
    }
    vexaline::ReadInAnyOrder(bytes);
    return 0;
}
