// Everything that outlives one screen of the run, in one place. The run
// creates it once and hands each stage the parts it fills.
#pragma once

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
    Attention,         // both blocks are in LetterOutput; the attention entry is being edited
    Body,              // the attention lines are in LetterOutput, the body is not yet
    Paragraphs,        // the body is in; paragraphStartLine starts the paragraph at hand
    Delivering,        // the letter is complete
    Ended,
};

// The answers of the attention line: the entry as edited (label and name), or
// the name alone once Esc erased the label with the entry.
struct Attention {
    Text entry;
    bool erased = false;
};

// What changes in a run; the texts that never change live beside the steps
// that use them.
struct LetterState {
    LetterStage stage = LetterStage::FirstDestination;
    std::string outputName;  // "CON", "PRN", "END" or a file path (bytes)
    int letterChoice = 0;    // 0 when the letter is typed in
    TextList letterBody{kLetterBodyLines};
    int bodyLineCount = 0;
    Text dateField;  // the date field's text while the date is asked, as typed
    Text letterDate;
    Text labelQualifier;  // " the computer of" or empty
    TextList addressFields{kAddressFieldLines};
    Text signatureName;
    Attention attention;
    TextList paragraphLines{kParagraphLines};
    // runningLine as it stood before the paragraph being written; once the
    // block editor returns, or a stop request has passed through it,
    // runningLine - paragraphStartLine is the number of lines it reached.
    int paragraphStartLine = 0;
    int runningLine = 0;
    TextList letterOutput{kLetterOutputLines};
    int outputLineCount = 0;
    // Set once a delivery has written the complete letter to a file: a stop
    // after that has nothing left to save.
    bool letterWrittenToFile = false;
};

}  // namespace vexaline
