// The user's answers: everything the screens of one letter ask for, as one
// value. The screens fill it in place as the user types, so a stop at any
// moment finds it complete up to the key just pressed; the letter is made
// from it by AssembleLetter alone.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "platform/text.h"
#include "platform/text_list.h"

namespace vexaline {

inline constexpr int kLetterBodyLines = 10;
inline constexpr int kAddressFieldLines = 6;
inline constexpr int kParagraphLines = 5;
inline constexpr int kParagraphCount = 4;

// Where the run stands, in the order of the screens. As the furthest stage
// the answers have reached, it says which parts of them the letter holds.
enum class LetterStage {
    FirstDestination,  // nothing chosen or typed yet
    ChoosingLetter,    // the form letter menu, its number, or the letter typed in
    Dating,            // the date of the letter
    SenderForm,        // the date is given; the sender is chosen and completed
    CompanyForm,       // the company's form
    Attention,         // the attention line under the company's form
    Body,              // the attention line is given
    Paragraphs,        // the guided paragraphs
    Delivering,        // the letter is complete
    Ended,
};

// The answers of the attention line: the entry as edited (label and name), or
// the name alone once Esc erased the label with the entry.
struct Attention {
    Text entry;
    bool erased = false;
};

// Lines written with the block editor (or loaded from LETTERS) and how many
// of them the letter counts: the furthest line reached over every visit.
struct LineBlock {
    explicit LineBlock(int capacity) : lines(capacity) {}

    TextList lines;
    int linesReached = 0;  // over the visits before this one; a form letter's lines loaded
    // The block editor raises this one during the visit in progress.
    int visitLinesReached = 0;

    int LinesCounted() const { return std::max(linesReached, visitLinesReached); }
    // Once a visit is over its count joins the others.
    void EndVisit() {
        linesReached = LinesCounted();
        visitLinesReached = 0;
    }
};

struct LetterAnswers {
    // The furthest stage reached: the date counts from SenderForm on (even
    // left empty), the closing from Delivering on.
    LetterStage reached = LetterStage::FirstDestination;

    bool letterChosen = false;  // the menu of form letters was answered
    int letterChoice = 0;       // the form letter chosen; 0 when the letter is typed in
    LineBlock body{kLetterBodyLines};
    // The number of form letter 1 as typed in its field; nothing when the
    // letter has no number to ask for. It overwrites line 3 from its digit on.
    std::optional<Text> letterNumber;

    Text dateField;  // the date as given: the field's text
    // Its spelled-out form, once the date screen was left forward (empty
    // after another key than Enter); nothing while the date is asked.
    std::optional<Text> letterDate;

    bool senderChosen = false;  // the FROM_WHO menu was answered
    TextList sender{kAddressFieldLines};
    TextList company{kAddressFieldLines};
    Attention attention;
    std::array<LineBlock, kParagraphCount> paragraphs{
        LineBlock(kParagraphLines), LineBlock(kParagraphLines), LineBlock(kParagraphLines),
        LineBlock(kParagraphLines)};

    bool Complete() const { return reached >= LetterStage::Delivering; }
    void Reach(LetterStage stage) { reached = std::max(reached, stage); }
};

}  // namespace vexaline
