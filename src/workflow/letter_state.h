// Everything that outlives one screen of the run, in one place: the user's
// answers, where the run stands, the destination and the letter as composed.
#pragma once

#include <string>

#include "platform/text.h"
#include "platform/text_list.h"
#include "workflow/letter_answers.h"

namespace vexaline {

inline constexpr int kLetterOutputLines = 100;

struct LetterState {
    LetterStage stage = LetterStage::FirstDestination;  // the screen the run is on
    std::string outputName;  // "CON", "PRN", "END" or a file path (bytes)
    LetterAnswers answers;
    // The letter as composed from the answers once they were complete, lines
    // 1 to OutputLineCount; every delivery sends these lines.
    TextList letterOutput{kLetterOutputLines};
    int outputLineCount = 0;
    // Set once a delivery has written the letter as composed to a file: a
    // stop that finds the same letter has nothing left to save.
    bool letterWrittenToFile = false;
};

}  // namespace vexaline
