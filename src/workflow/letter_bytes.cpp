/*
 * Turns letter lines into one UTF-8 byte string through a shared helper, so a letter held as a
 * vector and the same letter stored in the state give equal bytes and can be compared.
 */
#include "workflow/letter_bytes.h"

namespace vexaline {
namespace {

constexpr const char* kLineEnd = "\r\n";

void AppendLine(std::string& bytes, const Text& line) {
    bytes += ToUtf8(line);
    bytes += kLineEnd;
}

}  // namespace

std::string LetterFileBytes(const std::vector<Text>& lines) {
    std::string bytes;
    for (const Text& line : lines) {
        AppendLine(bytes, line);
    }
    return bytes;
}

std::string LetterFileBytes(const LetterState& state) {
    std::string bytes;
    // Stored lines count from 1; a count of 0 gives an empty string.
    for (int line = 1; line <= state.outputLineCount; ++line) {
        AppendLine(bytes, state.letterOutput[line]);
    }
    return bytes;
}

std::string PrinterBytes(const LetterState& state) {
    return LetterFileBytes(state) + kFormFeed;
}

}  // namespace vexaline
