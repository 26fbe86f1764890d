#include "widgets/flowed_paste.h"

#include <algorithm>

namespace vexaline {

namespace {

constexpr auto kIndent = static_cast<std::size_t>(kBlockLineIndent);

// Where a character went: its line (from 0) and position (from 1).
struct Place {
    int line = 0;
    int position = 0;
};

// Lines of a fixed width, filled word by word.
class Flow {
  public:
    Flow(Text firstLine, std::size_t width) : width_(width) {
        lines_.push_back(std::move(firstLine));
    }

    void StartLine() { lines_.emplace_back(kIndent, U' '); }

    // Where the next character would go.
    Place Next() const {
        return {static_cast<int>(lines_.size()) - 1, static_cast<int>(Current().size()) + 1};
    }

    // Places the text's characters; the place of each, nothing for a blank
    // dropped where a line breaks.
    std::vector<std::optional<Place>> Put(const Text& text) {
        std::vector<std::optional<Place>> places;
        places.reserve(text.size());
        for (std::size_t at = 0; at < text.size();) {
            bool blank = text[at] == U' ';
            std::size_t end = blank ? text.find_first_not_of(U' ', at) : text.find(U' ', at);
            end = end == Text::npos ? text.size() : end;
            if (blank) {
                PutBlanks(end - at, places);
            } else {
                PutWord(std::u32string_view(text).substr(at, end - at), places);
            }
            at = end;
        }
        return places;
    }

    const std::vector<Text>& Lines() const { return lines_; }

  private:
    const Text& Current() const { return lines_.back(); }
    Text& Current() { return lines_.back(); }
    std::size_t Room() const { return width_ - std::min(Current().size(), width_); }
    bool Fresh() const { return lines_.size() > 1 && Current().size() == kIndent; }

    void PutCharacter(char32_t character, std::vector<std::optional<Place>>& places) {
        places.emplace_back(Next());
        Current().push_back(character);
    }

    // Blanks that reach past the line's end are where it breaks.
    void PutBlanks(std::size_t count, std::vector<std::optional<Place>>& places) {
        if (count <= Room()) {
            for (std::size_t i = 0; i < count; ++i) {
                PutCharacter(U' ', places);
            }
            return;
        }
        places.insert(places.end(), count, std::nullopt);
        StartLine();
    }

    // A word that does not fit starts the next line; only one longer than a
    // whole line is broken, at the line's end.
    void PutWord(std::u32string_view word, std::vector<std::optional<Place>>& places) {
        if (word.size() > Room() && !Fresh() && word.size() <= width_ - kIndent) {
            StartLine();
        }
        for (char32_t character : word) {
            if (Room() == 0) {
                StartLine();
            }
            PutCharacter(character, places);
        }
    }

    std::size_t width_;
    std::vector<Text> lines_;
};

}  // namespace

std::optional<BlockAfterPaste> FlowedPaste(const Text& working, int position,
                                           const std::vector<Text>& pasted, int linesFree) {
    if (pasted.empty()) {
        return std::nullopt;
    }
    const std::size_t width = working.size();
    const auto cursor = static_cast<std::size_t>(position - 1);
    Text before = working.substr(0, cursor);
    // The word the cursor stands in goes on with the paste, so it moves whole.
    std::size_t lastBlank = before.find_last_of(U' ');
    std::size_t wordStart = lastBlank == Text::npos ? 0 : lastBlank + 1;
    Text wordBefore = before.substr(wordStart);
    before.resize(wordStart);

    Flow flow(before, width);
    Place cursorPlace;
    for (std::size_t line = 0; line < pasted.size(); ++line) {
        if (line > 0) {
            flow.StartLine();
        }
        Text text = line == 0 ? wordBefore + pasted[line] : pasted[line];
        std::size_t pasteEnd = text.size();
        const bool last = line + 1 == pasted.size();
        if (last) {
            // The text after the cursor follows the paste straight on.
            text += WithoutTrailingBlanks(working.substr(cursor));
        }
        Place start = flow.Next();
        std::vector<std::optional<Place>> places = flow.Put(text);
        if (!last) {
            continue;
        }
        // The cursor goes on after the paste's last character that kept its place.
        cursorPlace = start;
        for (std::size_t at = pasteEnd; at > 0; --at) {
            if (places[at - 1]) {
                cursorPlace = {places[at - 1]->line, places[at - 1]->position + 1};
                break;
            }
        }
    }
    const std::vector<Text>& lines = flow.Lines();
    if (static_cast<int>(lines.size()) > 1 + linesFree) {
        return std::nullopt;
    }
    BlockAfterPaste result;
    for (const Text& line : lines) {
        result.lines.push_back(WithoutTrailingBlanks(line));
    }
    result.cursorLine = cursorPlace.line;
    result.cursorPosition = std::min(cursorPlace.position, static_cast<int>(width));
    return result;
}

}  // namespace vexaline
