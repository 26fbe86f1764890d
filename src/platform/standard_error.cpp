#include "platform/standard_error.h"

#include <unistd.h>

#include "platform/file_descriptor.h"
#include "platform/text.h"

namespace vexaline {
namespace {

// The C escapes that `ls -b` uses, by control character from 7 (\a) to 13 (\r).
constexpr std::string_view kLetterEscapes = "abtnvfr";
constexpr unsigned char kFirstLetterEscape = 7;
constexpr unsigned char kDelete = 0x7F;
constexpr char32_t kFirstC1Control = 0x80;
constexpr char32_t kLastC1Control = 0x9F;

// Always three digits, so that a digit following in the text is not read as part of the escape:
// ESC, 27, gives 0, 3, 3.
void AppendOctal(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + ((byte >> 6) & 7));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

void AppendQuotedByte(std::string& out, unsigned char byte) {
    if (byte >= kFirstLetterEscape && byte < kFirstLetterEscape + kLetterEscapes.size()) {
        out += '\\';
        out += kLetterEscapes[byte - kFirstLetterEscape];
    } else {
        AppendOctal(out, byte);
    }
}

}  // namespace

std::string QuotedControlCharacters(std::string_view bytes) {
    std::string quoted;
    quoted.reserve(bytes.size());
    // Unsigned, as a plain char may be signed and a byte from 0x80 up would then pass the test for
    // less than 0x20.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size();) {
        unsigned char byte = data[at];
        if (byte == '\\') {
            quoted += "\\\\";
            ++at;
        } else if (byte < 0x20 || byte == kDelete) {
            AppendQuotedByte(quoted, byte);
            ++at;
        } else if (byte < 0x80) {
            quoted += static_cast<char>(byte);
            ++at;
        } else {
            char32_t character = 0;
            std::size_t length = DecodeUtf8Sequence(data + at, bytes.size() - at, character);
            if (length == 0) {
                AppendOctal(quoted, byte);  // not UTF-8: the byte alone
                ++at;
            } else if (character >= kFirstC1Control && character <= kLastC1Control) {
                // Each byte of the sequence is quoted, not the decoded value: U+009B, stored as C2
                // 9B, becomes \302\233.
                for (std::size_t i = 0; i < length; ++i) {
                    AppendOctal(quoted, data[at + i]);
                }
                at += length;
            } else {
                quoted.append(bytes.substr(at, length));
                at += length;
            }
        }
    }
    return quoted;
}

void PrintOnStandardError(std::string_view line) {
    std::string bytes = QuotedControlCharacters(line);
    bytes += '\n';
    // Nothing is left to tell the user if standard error itself fails, and a
    // standard error that takes nothing (a full pipe) holds the end no longer
    // than a moment.
    (void)WriteAllWithin(STDERR_FILENO, bytes.data(), bytes.size(), kLastWordsMilliseconds);
}

}  // namespace vexaline
