#include "platform/sequential_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/platform_error.h"

namespace vexaline {

namespace {

constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kQuote = U'"';
constexpr char32_t kComma = U',';
constexpr char32_t kBlank = U' ';
constexpr char32_t kTab = U'\t';
constexpr unsigned char kEndOfFileByte = 26;
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

struct SequentialReader::State {
    // Not zero-filled: only the bytes between begin and end are ever read.
    State() {}  // NOLINT(modernize-use-equals-default): "= default" would zero the buffer

    std::unique_ptr<ByteSource> source;
    std::string name;
    std::array<unsigned char, kBufferSize> buffer;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool sourceDone = false;
    bool dataDone = false;  // the physical end or a character 26 was reached
    // The characters decoded ahead of the reading position: at most the two
    // of a line end. A fixed pair, not a queue: it is looked at several times
    // for every character read.
    std::array<char32_t, 2> lookahead{};
    std::size_t lookaheadCount = 0;
    long line = 1;

    // Keeps at least four bytes in the buffer while the source has more.
    void Fill() {
        if (sourceDone || end - begin >= 4) {
            return;
        }
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(begin),
                  buffer.begin() + static_cast<std::ptrdiff_t>(end), buffer.begin());
        end -= begin;
        begin = 0;
        while (!sourceDone && end < 4) {
            std::size_t count =
                source->Read(reinterpret_cast<char*>(buffer.data() + end), buffer.size() - end);
            if (count == 0) {
                sourceDone = true;
            }
            end += count;
        }
    }

    std::optional<char32_t> Decode() {
        if (dataDone) {
            return std::nullopt;
        }
        Fill();
        if (begin == end || buffer[begin] == kEndOfFileByte) {
            dataDone = true;
            return std::nullopt;
        }
        unsigned char lead = buffer[begin];
        if (lead < 0x80) {
            ++begin;
            return lead;
        }
        char32_t character = 0;
        std::size_t length = DecodeUtf8Sequence(buffer.data() + begin, end - begin, character);
        if (length == 0) {
            ++begin;
            return Cp437Character(lead);
        }
        begin += length;
        return character;
    }

    std::optional<char32_t> Peek(std::size_t offset = 0) {
        while (lookaheadCount <= offset) {
            std::optional<char32_t> next = Decode();
            if (!next) {
                return std::nullopt;
            }
            lookahead[lookaheadCount++] = *next;
        }
        return lookahead[offset];
    }

    char32_t Take() {
        Peek();
        char32_t character = lookahead[0];
        lookahead[0] = lookahead[1];
        --lookaheadCount;
        return character;
    }

    bool AtLineEnd() { return Peek(0) == kCarriageReturn && Peek(1) == kLineFeed; }

    void TakeLineEnd() {
        Take();
        Take();
        ++line;
    }

    // Takes a character of an item, counting a line end that an item spans.
    char32_t TakeCounted() {
        if (AtLineEnd()) {
            ++line;
        }
        return Take();
    }

    void SkipBlanks() {
        while (Peek() == kBlank) {
            Take();
        }
    }

    // After an item: blanks, then one comma or one line end.
    void FinishItem() {
        SkipBlanks();
        if (Peek() == kComma) {
            Take();
        } else if (AtLineEnd()) {
            TakeLineEnd();
        }
    }

    std::string Place() const { return name + ":" + std::to_string(line); }

    void RequireInput() {
        if (!Peek()) {
            throw PlatformError(ErrorMessage::InputPastEndOfFile, Place());
        }
    }
};

SequentialReader::SequentialReader(std::unique_ptr<ByteSource> source, std::string name)
    : state_(std::make_unique<State>()) {
    state_->source = std::move(source);
    state_->name = std::move(name);
}

SequentialReader::~SequentialReader() = default;

int SequentialReader::ReadNumber() {
    State& s = *state_;
    s.RequireInput();
    std::string place = s.Place();
    s.SkipBlanks();
    if (s.AtLineEnd()) {
        s.TakeLineEnd();
        return 0;
    }
    Text item;
    while (s.Peek() && s.Peek() != kComma && s.Peek() != kBlank && !s.AtLineEnd()) {
        item.push_back(s.Take());
    }
    s.FinishItem();

    std::size_t position = 0;
    bool negative = false;
    if (position < item.size() && (item[position] == U'-' || item[position] == U'+')) {
        negative = item[position] == U'-';
        ++position;
    }
    long long value = 0;
    for (; position < item.size() && item[position] >= U'0' && item[position] <= U'9'; ++position) {
        value = value * 10 + (item[position] - U'0');
        if (value > 32768) {
            throw PlatformError(ErrorMessage::Overflow, place);
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > 32767 || value < -32768) {
        throw PlatformError(ErrorMessage::Overflow, place);
    }
    return static_cast<int>(value);
}

Text SequentialReader::ReadStringItem() {
    State& s = *state_;
    s.RequireInput();
    s.SkipBlanks();
    Text item;
    if (s.Peek() == kQuote) {
        s.Take();
        while (s.Peek() && s.Peek() != kQuote) {
            item.push_back(s.TakeCounted());
        }
        if (s.Peek() == kQuote) {
            s.Take();
        }
        s.FinishItem();
        return item;
    }
    while (s.Peek() && s.Peek() != kComma && !s.AtLineEnd()) {
        item.push_back(s.Take());
    }
    if (s.Peek() == kComma) {
        s.Take();
    } else if (s.AtLineEnd()) {
        s.TakeLineEnd();
    }
    std::size_t first = item.find_first_not_of(Text{kBlank, kTab});
    if (first == Text::npos) {
        return {};
    }
    item.erase(0, first);
    item.erase(item.find_last_not_of(kBlank) + 1);
    return item;
}

Text SequentialReader::ReadLine() {
    State& s = *state_;
    s.RequireInput();
    Text line;
    while (s.Peek() && !s.AtLineEnd()) {
        line.push_back(s.Take());
    }
    if (s.AtLineEnd()) {
        s.TakeLineEnd();
    }
    return line;
}

void SequentialReader::SkipLine() {
    State& s = *state_;
    s.RequireInput();
    while (s.lookaheadCount > 0) {
        if (s.AtLineEnd()) {
            s.TakeLineEnd();
            return;
        }
        s.Take();
    }
    // CR, LF and 26 are single bytes both in UTF-8 and in code page 437 and never
    // part of another character, so the line end is found without decoding.
    for (;;) {
        s.Fill();
        const unsigned char* first = s.buffer.data() + s.begin;
        const unsigned char* last = s.buffer.data() + s.end;
        const unsigned char* found = std::find_if(
            first, last, [](unsigned char byte) { return byte == '\r' || byte == kEndOfFileByte; });
        s.begin = static_cast<std::size_t>(found - s.buffer.data());
        if (found == last) {
            if (s.sourceDone) {
                return;  // the last line has no line end
            }
            continue;
        }
        if (*found == kEndOfFileByte) {
            return;  // the data ends here; the end test will see it
        }
        if (s.end - s.begin < 2) {
            s.Fill();  // the byte after the CR is still to be read
        }
        if (s.end - s.begin >= 2 && s.buffer[s.begin + 1] == '\n') {
            s.begin += 2;
            ++s.line;
            return;
        }
        ++s.begin;  // a CR alone is part of the line
    }
}

bool SequentialReader::AtEnd() {
    return !state_->Peek();
}

std::string SequentialReader::CodePlace() const {
    return state_->Place();
}

}  // namespace vexaline
