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

struct LetterState {
    Text Indent;                 // five blanks, set once at start
    std::string OutputName;      // "CON", "PRN", "END" or a file path (bytes)
    int LetterChoice = 0;        // 0 when the letter is typed in
    TextList LetterBody{kLetterBodyLines};
    int BodyLineCount = 0;
    Text LetterDate;
    Text LabelQualifier;         // " the computer of" or empty
    std::array<Text, 2> FormTitles;
    TextList AddressFields{kAddressFieldLines};
    Text SignatureName;
    Text AttentionEntry;
    bool AttentionErased = false;
    TextList ParagraphLines{kParagraphLines};
    int RunningLine = 0;
    TextList LetterOutput{kLetterOutputLines};
    int OutputLineCount = 0;
};

}  // namespace vexaline
