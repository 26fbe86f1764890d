#include "selection/sequential_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/errors/platform_error.h"

namespace vexaline {

namespace {

constexpr unsigned char kCarriageReturn = '\r';
constexpr unsigned char kLineFeed = '\n';
constexpr unsigned char kQuote = '"';
constexpr unsigned char kComma = ',';
constexpr unsigned char kBlank = ' ';
constexpr char32_t kTab = U'\t';
constexpr unsigned char kEndOfFileByte = 26;
constexpr std::array<unsigned char, 3> kByteOrderMark = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kBufferSize = 64 * 1024;
// The longest UTF-8 sequence: while the data lasts the buffer holds at least
// this many bytes, so neither a character nor a CR LF is cut by a refill.
constexpr std::size_t kLookahead = 4;
// What Peek gives when no data is left.
constexpr int kNoByte = -1;
// Lines skipped in bulk are counted in blocks of this many bytes.
constexpr std::size_t kBlock = 64;

// The CR LF pairs that start in the block at bytes; the byte after the block
// must be readable. A loop the compiler turns into vector compares.
// A byte-wide count is enough for a block and keeps the vectors full.
unsigned char CountCrLfPairs(const unsigned char* bytes) {
    unsigned char count = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        count = static_cast<unsigned char>(count + ((bytes[i] == '\r') & (bytes[i + 1] == '\n')));
    }
    return count;
}

unsigned char CountLineFeeds(const unsigned char* bytes) {
    unsigned char count = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        count = static_cast<unsigned char>(count + (bytes[i] == '\n'));
    }
    return count;
}

// A number item's value, taken byte by byte as the item is read, as VAL
// reads a text: an optional sign, then the leading digits; whatever follows
// them is read past. Nothing of the item is kept, however long it is.
class NumberItem {
  public:
    static constexpr long kLargest = 32767;

    // False once the value is beyond any number the item may hold.
    bool Take(unsigned char byte) {
        bool first = !started_;
        started_ = true;
        if (digitsEnded_) {
            return true;
        }
        if (first && (byte == '-' || byte == '+')) {
            negative_ = byte == '-';
            return true;
        }
        if (byte < '0' || byte > '9') {
            digitsEnded_ = true;
            return true;
        }
        value_ = value_ * 10 + (byte - '0');
        return value_ <= kLargest + 1;
    }

    bool InRange() const { return value_ <= (negative_ ? kLargest + 1 : kLargest); }
    int Value() const { return static_cast<int>(negative_ ? -value_ : value_); }

  private:
    long value_ = 0;
    bool started_ = false;
    bool negative_ = false;
    bool digitsEnded_ = false;
};

}  // namespace

// The reader works on the bytes in its buffer. Every byte the format gives a
// meaning to (CR, LF, quote, comma, blank, 26) is ASCII, and in UTF-8 as in
// code page 437 an ASCII byte is always a character of its own, so items and
// lines are found without decoding; only the characters that are kept are
// decoded.
struct SequentialReader::State {
    // Not zero-filled: only the bytes between begin and end are ever read.
    State() {}  // NOLINT(modernize-use-equals-default): "= default" would zero the buffer

    std::unique_ptr<ByteSource> source;
    std::string name;
    std::array<unsigned char, kBufferSize> buffer;
    std::size_t begin = 0;    // the next byte to read
    std::size_t dataEnd = 0;  // the end of the data in the buffer: its end, or a character 26
    std::size_t end = 0;      // the end of the bytes in the buffer
    bool sourceDone = false;
    bool endCharacterFound = false;  // nothing after it is data, so the source is read no further
    bool lineFeedEnds = false;       // lines end in a line feed alone, not in CR LF
    long line = 1;

    std::size_t Available() const { return dataEnd - begin; }

    // Appends what one read of the source brings behind the bytes not yet
    // taken; false when nothing more came (the data has ended, or the buffer
    // is full).
    bool ReadMore() {
        if (sourceDone || endCharacterFound) {
            return false;
        }
        if (begin > 0) {
            std::memmove(buffer.data(), buffer.data() + begin, end - begin);
            end -= begin;
            dataEnd = end;
            begin = 0;
        }
        if (end == buffer.size()) {
            return false;
        }
        std::size_t count =
            source->Read(reinterpret_cast<char*>(buffer.data() + end), buffer.size() - end);
        if (count == 0) {
            sourceDone = true;
            return false;
        }
        const void* endCharacter = std::memchr(buffer.data() + end, kEndOfFileByte, count);
        end += count;
        dataEnd = end;
        if (endCharacter != nullptr) {
            endCharacterFound = true;
            dataEnd = static_cast<std::size_t>(static_cast<const unsigned char*>(endCharacter) -
                                               buffer.data());
        }
        return true;
    }

    void Fill() {
        while (Available() < kLookahead && ReadMore()) {
        }
    }

    int Peek() {
        Fill();
        return Available() > 0 ? buffer[begin] : kNoByte;
    }

    // Skips a byte order mark and decides the line ends. A file that holds
    // no CR but line feeds has them as its line ends; any other file only
    // CR LF. The first buffer (64 KiB, the whole of any usual data file)
    // decides; the search ends at the first CR, which a file with CR LF line
    // ends has in its first line, so such a file is read no further here.
    void Start() {
        Fill();
        if (Available() >= kByteOrderMark.size() &&
            std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), buffer.data() + begin)) {
            begin += kByteOrderMark.size();
        }
        bool lineFeedSeen = false;
        std::size_t searched = 0;  // bytes after begin looked at already
        do {
            const unsigned char* first = buffer.data() + begin + searched;
            std::size_t count = Available() - searched;
            if (std::memchr(first, kCarriageReturn, count) != nullptr) {
                return;
            }
            lineFeedSeen = lineFeedSeen || std::memchr(first, kLineFeed, count) != nullptr;
            searched = Available();
        } while (ReadMore());
        lineFeedEnds = lineFeedSeen;
    }

    unsigned char LineEndStart() const { return lineFeedEnds ? kLineFeed : kCarriageReturn; }

    // Whether a line end starts at the next byte, which is next.
    bool AtLineEnd(int next) {
        if (next != LineEndStart()) {
            return false;
        }
        if (lineFeedEnds) {
            return true;
        }
        Fill();
        return Available() >= 2 && buffer[begin + 1] == kLineFeed;
    }

    bool AtLineEnd() { return AtLineEnd(Peek()); }

    void TakeLineEnd() {
        begin += lineFeedEnds ? 1 : 2;
        ++line;
    }

    // The next character; there must be one.
    char32_t TakeCharacter() {
        char32_t character = 0;
        begin += DecodeExternalCharacter(buffer.data() + begin, Available(), character);
        return character;
    }

    void SkipBlanks() {
        while (Peek() == kBlank) {
            ++begin;
        }
    }

    // After an item: blanks, then one comma or one line end.
    void FinishItem() {
        SkipBlanks();
        int next = Peek();
        if (next == kComma) {
            ++begin;
        } else if (AtLineEnd(next)) {
            TakeLineEnd();
        }
    }

    // Reads past the rest of the line and its line end (which the last line
    // may lack).
    void SkipRestOfLine() {
        unsigned char lineEndStart = LineEndStart();
        for (;;) {
            const void* found = std::memchr(buffer.data() + begin, lineEndStart, Available());
            if (found == nullptr) {
                begin = dataEnd;
                if (!ReadMore()) {
                    return;
                }
                continue;
            }
            begin =
                static_cast<std::size_t>(static_cast<const unsigned char*>(found) - buffer.data());
            if (AtLineEnd(lineEndStart)) {
                TakeLineEnd();
                return;
            }
            ++begin;  // a CR alone is part of the line
        }
    }

    // Reads past count lines as count SkipRestOfLine calls do, each of which
    // needs a character left. Where the buffer holds whole blocks, their line
    // ends are counted a block at a time, which is most of the work of a
    // loading pass.
    void SkipLines(long count) {
        while (count > 0) {
            std::size_t blockEnd = begin + kBlock;
            if (blockEnd < dataEnd) {
                const unsigned char* block = buffer.data() + begin;
                long found = lineFeedEnds ? CountLineFeeds(block) : CountCrLfPairs(block);
                if (found < count) {
                    count -= found;
                    line += found;
                    // A CR LF that spans the block's end is passed whole.
                    bool spanned = !lineFeedEnds && block[kBlock - 1] == kCarriageReturn &&
                                   block[kBlock] == kLineFeed;
                    begin = blockEnd + (spanned ? 1 : 0);
                    continue;
                }
            }
            RequireInput();
            SkipRestOfLine();
            --count;
        }
    }

    // Reads past the rest of an item that has reached the longest text: up to
    // the byte stop, or the data's end, or a line end where lineEndStops;
    // line ends passed are counted.
    void SkipRestOfItem(unsigned char stop, bool lineEndStops) {
        unsigned char lineEndStart = LineEndStart();
        for (;;) {
            const unsigned char* first = buffer.data() + begin;
            const unsigned char* last = buffer.data() + dataEnd;
            const unsigned char* found = std::find_if(first, last, [=](unsigned char byte) {
                return byte == stop || byte == lineEndStart;
            });
            begin = static_cast<std::size_t>(found - buffer.data());
            if (found == last) {
                if (!ReadMore()) {
                    return;
                }
                continue;
            }
            if (*found == stop) {
                return;
            }
            if (!AtLineEnd(lineEndStart)) {
                ++begin;  // a CR alone is part of the item
            } else if (lineEndStops) {
                return;
            } else {
                TakeLineEnd();
            }
        }
    }

    std::string PlaceAt(long lineNumber) const { return name + ":" + std::to_string(lineNumber); }

    void RequireInput() {
        if (Peek() == kNoByte) {
            throw PlatformError(ErrorMessage::InputPastEndOfFile, PlaceAt(line));
        }
    }
};

SequentialReader::SequentialReader(std::unique_ptr<ByteSource> source, std::string name)
    : state_(std::make_unique<State>()) {
    state_->source = std::move(source);
    state_->name = std::move(name);
    state_->Start();
}

SequentialReader::~SequentialReader() = default;

int SequentialReader::ReadNumber() {
    State& s = *state_;
    s.RequireInput();
    long itemLine = s.line;  // the place is built only for an error
    s.SkipBlanks();
    int next = s.Peek();
    if (s.AtLineEnd(next)) {
        s.TakeLineEnd();
        return 0;
    }
    NumberItem number;
    for (; next != kNoByte && next != kComma && next != kBlank && !s.AtLineEnd(next);
         next = s.Peek()) {
        if (!number.Take(static_cast<unsigned char>(next))) {
            throw PlatformError(ErrorMessage::Overflow, s.PlaceAt(itemLine));
        }
        ++s.begin;
    }
    s.FinishItem();
    if (!number.InRange()) {
        throw PlatformError(ErrorMessage::Overflow, s.PlaceAt(itemLine));
    }
    return number.Value();
}

Text SequentialReader::ReadStringItem() {
    State& s = *state_;
    s.RequireInput();
    s.SkipBlanks();
    Text item;
    if (s.Peek() == kQuote) {
        ++s.begin;
        for (int next = s.Peek(); next != kNoByte && next != kQuote; next = s.Peek()) {
            if (item.size() >= kLongestText) {
                s.SkipRestOfItem(kQuote, false);
                break;
            }
            if (s.AtLineEnd(next)) {
                s.TakeLineEnd();
                item += U"\r\n";
            } else {
                item.push_back(s.TakeCharacter());
            }
        }
        item.resize(std::min(item.size(), kLongestText));
        if (s.Peek() == kQuote) {
            ++s.begin;
        }
        s.FinishItem();
        return item;
    }
    int next = s.Peek();
    for (; next != kNoByte && next != kComma && !s.AtLineEnd(next); next = s.Peek()) {
        if (item.size() == kLongestText) {
            s.SkipRestOfItem(kComma, true);
            next = s.Peek();
            break;
        }
        item.push_back(s.TakeCharacter());
    }
    if (next == kComma) {
        ++s.begin;
    } else if (s.AtLineEnd(next)) {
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
    int next = s.Peek();
    for (; next != kNoByte && !s.AtLineEnd(next); next = s.Peek()) {
        if (line.size() == kLongestText) {
            s.SkipRestOfLine();
            return line;
        }
        line.push_back(s.TakeCharacter());
    }
    if (next != kNoByte) {
        s.TakeLineEnd();
    }
    return line;
}

void SequentialReader::SkipLine() {
    SkipLines(1);
}

void SequentialReader::SkipLines(int count) {
    state_->SkipLines(count);
}

bool SequentialReader::AtEnd() {
    return state_->Peek() == kNoByte;
}

std::string SequentialReader::Place() const {
    return state_->PlaceAt(state_->line);
}

}  // namespace vexaline
