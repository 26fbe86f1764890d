// The letter so far is the letter itself, made from the answers given so far.
#include "workflow/letter_rescue.h"

#include "workflow/letter_assembly.h"
#include "workflow/letter_bytes.h"

namespace vexaline {

std::optional<std::string> LetterSoFarBytes(const LetterState& state) {
    if (state.stage == LetterStage::FirstDestination || state.stage == LetterStage::Ended) {
        return std::nullopt;
    }
    std::vector<Text> letter = AssembleLetter(state.answers);
    if (letter.empty()) {
        return std::nullopt;
    }
    std::string bytes = LetterFileBytes(letter);
    // A file holds it already: the composed letter, or one revised back to it.
    if (state.letterWrittenToFile && bytes == LetterFileBytes(state)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace vexaline
