// A paste into the block editor: it goes in at the cursor and flows by words
// over the line and the empty lines after it, as a user would type it on.
#pragma once

#include <optional>
#include <vector>

#include "platform/text/text.h"

namespace vexaline {

// A line of a block opens with four blanks, where a new line's cursor starts;
// a lead text, and a pasted line that flows on, follow them.
inline constexpr int kBlockLineIndent = 4;

struct BlockAfterPaste {
    // The texts of the line the paste went into and of the lines after it
    // that it filled, trailing blanks removed.
    std::vector<Text> lines;
    int cursorLine = 0;      // of these, from 0: the one where the paste ends
    int cursorPosition = 1;  // from 1: after its last character, at most the last position
};

// The paste's lines (see PastedLines) put into a line's working copy (as wide
// as the line's field) at a position (from 1). The paste flows by words: a
// word that does not fit on a line starts the next one at its fifth
// position, as a typed line does; blanks where a line breaks go; a word
// longer than a line is broken at the line's end. Each further line of the
// paste starts a line of its own. The text after the cursor follows the
// paste, flowing with it; a word the cursor stood in stays whole. Nothing
// when the lines needed are more than this one and the linesFree after it.
std::optional<BlockAfterPaste> FlowedPaste(const Text& working, int position,
                                           const std::vector<Text>& pasted, int linesFree);

}  // namespace vexaline
