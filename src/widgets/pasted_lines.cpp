/*
 * Turns pasted text into lines of one-cell characters, and splices one such line into a field's
 * fixed-width copy. Both functions build their result apart from their input and give nothing
 * instead of a partial one, so a caller can refuse a paste with its own text untouched.
 */
#include "widgets/pasted_lines.h"

#include <algorithm>

namespace vexaline {

std::optional<std::vector<Text>> PastedLines(const Text& pasted) {
    std::vector<Text> lines;
    if (pasted.empty()) {
        return lines;
    }
    lines.emplace_back();
    for (std::size_t at = 0; at < pasted.size(); ++at) {
        char32_t character = pasted[at];
        Text& line = lines.back();
        if (character == U'\n') {
            // "ab\n" gives one line, "ab\n\n" gives "ab" and an empty one.
            if (at + 1 < pasted.size()) {
                lines.emplace_back();
            }
        } else if (CharacterWidth(character) == 1) {
            line.push_back(character);
        } else if (std::optional<char32_t> composed =
                       line.empty() || CharacterWidth(character) != 0
                           ? std::nullopt
                           : ComposedCharacter(line.back(), character)) {
            line.back() = *composed;
        } else {
            return std::nullopt;
        }
    }
    return lines;
}

std::optional<FieldAfterPaste> InsertedLine(const Text& working, int position, const Text& line) {
    const std::size_t width = working.size();
    const auto at = static_cast<std::size_t>(position - 1);
    Text inserted = working.substr(0, at) + line + working.substr(at);
    // In a field of 5, "xy" put into "abc  " at position 2 makes "axybc  " and fits; "xyz" would
    // push the c out.
    if (inserted.find_first_not_of(U' ', width) != Text::npos) {
        return std::nullopt;
    }
    inserted.resize(width);
    int after = std::min(position + static_cast<int>(line.size()), static_cast<int>(width));
    return FieldAfterPaste{std::move(inserted), after};
}

}  // namespace vexaline
