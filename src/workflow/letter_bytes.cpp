/*
 * Joins the letter's lines into one byte string, which the printer form extends.
 */
#include "workflow/letter_bytes.h"

namespace vexaline {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string LetterFileBytes(const LetterState& state) {
    std::string bytes;
    // With a count of 0 no bytes result, and the printer gets only the form feed.
    for (int line = 1; line <= state.outputLineCount; ++line) {
        bytes += ToUtf8(state.letterOutput[line]);
        bytes += kLineEnd;
    }
    return bytes;
}

std::string PrinterBytes(const LetterState& state) {
    return LetterFileBytes(state) + kFormFeed;
}

}  // namespace vexaline
