// The letter so far, assembled on a copy of the state by the same steps that
// build the finished letter, each given what is filled at this moment.
#include "workflow/letter_rescue.h"

#include <algorithm>

#include "workflow/letter_assembly.h"
#include "workflow/letter_bytes.h"
#include "workflow/letter_date.h"

namespace vexaline {

namespace {

bool AnyFieldFilled(const TextList& fields) {
    for (int field = 1; field <= fields.Capacity(); ++field) {
        if (!fields[field].empty()) {
            return true;
        }
    }
    return false;
}

// A form left before anything was typed into it has no block yet.
void AppendFormBeingFilled(LetterState& letter, int block) {
    if (AnyFieldFilled(letter.addressFields)) {
        AppendAddressBlock(letter, block);
    }
}

// The paragraph's lines lie by number after its start line; the block editor
// has counted the lines reached into RunningLine. The letter so far ends with
// the empty line that would separate it from the next paragraph.
void AppendParagraphBeingWritten(LetterState& letter) {
    AppendParagraph(letter, letter.paragraphStartLine);
    letter.outputLineCount = std::max(letter.outputLineCount, letter.runningLine);
}

// The heading with the date in the field as the user left it: spelled out
// where its month is known, else as typed, so that no typed character is lost.
void AppendDateBeingTyped(LetterState& letter) {
    if (letter.dateField.empty()) {
        return;
    }
    letter.letterDate = SpelledOutDate(letter.dateField);
    if (letter.letterDate.empty()) {
        letter.letterDate = letter.dateField;
    }
    AppendHeading(letter);
}

// Until the menu has stored a letter or a typed line was counted, there is no body.
void AppendBodyIfAny(LetterState& letter) {
    if (letter.bodyLineCount > 0) {
        AppendBody(letter);
    }
}

}  // namespace

LetterState LetterSoFar(const LetterState& state) {
    LetterState letter = state;
    switch (state.stage) {
        case LetterStage::FirstDestination:
        case LetterStage::Ended:
            letter.outputLineCount = 0;
            break;
        case LetterStage::Dating:
            AppendDateBeingTyped(letter);
            AppendBodyIfAny(letter);
            break;
        case LetterStage::ChoosingLetter:
            AppendBodyIfAny(letter);
            break;
        case LetterStage::SenderForm:
            AppendFormBeingFilled(letter, 1);
            AppendBody(letter);
            break;
        case LetterStage::CompanyForm:
            AppendFormBeingFilled(letter, 2);
            AppendBody(letter);
            break;
        case LetterStage::Attention:
            AppendAttention(letter);
            AppendBody(letter);
            break;
        case LetterStage::Body:
            AppendBody(letter);
            break;
        case LetterStage::Paragraphs:
            AppendParagraphBeingWritten(letter);
            break;
        case LetterStage::Delivering:
            break;
    }
    return letter;
}

std::optional<std::string> LetterSoFarBytes(const LetterState& state) {
    if (state.letterWrittenToFile) {
        return std::nullopt;
    }
    LetterState letter = LetterSoFar(state);
    if (letter.outputLineCount == 0) {
        return std::nullopt;
    }
    return LetterFileBytes(letter);
}

}  // namespace vexaline
