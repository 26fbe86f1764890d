// Everything that outlives one screen of the run, in one place. The run
// creates it once and hands each stage the parts it fills.
#pragma once

#include <array>
#include <string>

#include "platform/text.h"
#include "platform/text_list.h"

namespace vexaline {

inline constexpr int kLetterBodyLines = 10;
inline constexpr int kAddressFieldLines = 6;
inline constexpr int kParagraphLines = 5;
inline constexpr int kLetterOutputLines = 100;

// Where the run stands. Each value says what LetterOutput already holds and
// which part of the state is being filled, so that the letter so far can be
// assembled from the state after a stop at any moment.
enum class LetterStage {
    FirstDestination,  // nothing chosen or typed yet
    ChoosingLetter,    // LetterBody is being chosen, numbered or typed; LetterOutput empty
    Dating,            // the body is complete; LetterDate is being asked
    SenderForm,        // the heading is in LetterOutput; AddressFields hold the sender
    CompanyForm,       // the sender's block is in LetterOutput; AddressFields hold the company
    Attention,         // both blocks are in LetterOutput; AttentionEntry is being edited
    Body,              // the attention lines are in LetterOutput, the body is not yet
    Paragraphs,        // the body is in; ParagraphStartLine starts the paragraph at hand
    Delivering,        // the letter is complete
    Ended,
};

struct LetterState {
    LetterStage Stage = LetterStage::FirstDestination;
    Text Indent;             // five blanks, set once at start
    std::string OutputName;  // "CON", "PRN", "END" or a file path (bytes)
    int LetterChoice = 0;    // 0 when the letter is typed in
    TextList LetterBody{kLetterBodyLines};
    int BodyLineCount = 0;
    Text LetterDate;
    Text LabelQualifier;  // " the computer of" or empty
    std::array<Text, 2> FormTitles;
    TextList AddressFields{kAddressFieldLines};
    Text SignatureName;
    Text AttentionEntry;
    bool AttentionErased = false;
    TextList ParagraphLines{kParagraphLines};
    // RunningLine as it stood before the paragraph being written; once the
    // block editor returns, or a stop request has passed through it,
    // RunningLine - ParagraphStartLine is the number of lines it reached.
    int ParagraphStartLine = 0;
    int RunningLine = 0;
    TextList LetterOutput{kLetterOutputLines};
    int OutputLineCount = 0;
    // Set once a delivery has written the complete letter to a file: a stop
    // after that has nothing left to save.
    bool LetterWrittenToFile = false;
};

}  // namespace vexaline
