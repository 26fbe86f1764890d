/*
 * Decodes the pasted bytes first and then filters the result in one pass, so the control tests see
 * whole characters, not single bytes of a UTF-8 sequence.
 */
#include "platform/pasted_text.h"

namespace vexaline {

namespace {

constexpr char32_t kTab = U'\t';
constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;

bool IsControl(char32_t character) {
    return character < U' ' || (character >= kDelete && character <= kLastC1Control);
}

}  // namespace

Text PastedText(std::string_view bytes) {
    Text decoded = DecodeExternalBytes(bytes);
    Text text;
    // Each character adds at most one, so the decoded length is enough.
    text.reserve(decoded.size());
    for (std::size_t at = 0; at < decoded.size(); ++at) {
        char32_t character = decoded[at];
        if (character == kCarriageReturn) {
            text.push_back(kLineFeed);
            // CR, LF, CR gives two breaks: the LF is skipped with the first CR, and the last CR
            // has nothing after it to look at.
            if (at + 1 < decoded.size() && decoded[at + 1] == kLineFeed) {
                ++at;  // CR LF is one break
            }
        } else if (character == kLineFeed) {
            text.push_back(kLineFeed);
        } else if (character == kTab) {
            text.push_back(U' ');
        } else if (!IsControl(character)) {
            text.push_back(character);
        }
    }
    return text;
}

}  // namespace vexaline
