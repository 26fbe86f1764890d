// Letter assembly: heading, the two address blocks, the attention line, the
// body, the guided paragraphs at their own line numbers and the closing.
// Line numbers that no part writes stay empty and are delivered as empty
// lines; the paragraphs and the closing rely on it.
#include "workflow/letter_assembly.h"

#include <algorithm>

#include "widgets/address_form.h"
#include "workflow/letter_date.h"
#include "workflow/letter_number.h"

namespace vexaline {

namespace {

// "Of" with a capital O: the heading as letters have always begun.
const Text kHeadingText = U"Complaint Letter Of ";
const Text kSenderLabel = U"From";
const Text kCompanyLabel = U"To";
// Form letter 2 speaks to the company's computer from the sender's.
const Text kComputerQualifier = U" the computer of";
constexpr int kComputerLetter = 2;
const Text kLabelEnd = U":";
const Text kCityStateSeparator = U" ";
const Text kStateZipSeparator = U", ";
const Text kAttentionText = U"Attn: ";
const Text kClosingText = U"Sincerely,";

// The attention entry starts with the 20-character label "  Attn............: ",
// which is cut off by position.
constexpr std::size_t kAttentionLabelLength = 20;

// The closing: the line after the running line stays empty, "Sincerely,"
// follows, then three empty lines and the signature.
constexpr int kClosingSincerelyOffset = 2;
constexpr int kClosingSignatureOffset = 6;

// The letter's lines by number, from 1; a number past the end makes the lines
// before it empty.
class Lines {
  public:
    int Count() const { return static_cast<int>(lines_.size()); }
    void Next(const Text& text) { lines_.push_back(text); }
    void At(int number, const Text& text) {
        EndAt(std::max(number, Count()));
        lines_[static_cast<std::size_t>(number - 1)] = text;
    }
    void EndAt(int count) { lines_.resize(static_cast<std::size_t>(count)); }
    std::vector<Text> Take() { return std::move(lines_); }

  private:
    std::vector<Text> lines_;
};

bool AnyFieldFilled(const TextList& fields) {
    for (int field = 1; field <= fields.Capacity(); ++field) {
        if (!fields[field].empty()) {
            return true;
        }
    }
    return false;
}

// A date accepted or left empty once stands in the heading; while the date
// is asked, the field as typed, spelled out where its month is known, so that
// no typed character is lost.
void AddHeading(Lines& letter, const LetterAnswers& answers) {
    Text date;
    if (answers.letterDate) {
        date = *answers.letterDate;
    } else {
        date = SpelledOutDate(answers.dateField);
        if (date.empty()) {
            date = answers.dateField;
        }
        if (date.empty() && answers.reached <= LetterStage::Dating) {
            return;  // no date given yet: no heading yet
        }
    }
    letter.Next(kIndent + kHeadingText + date);
    letter.Next(Text());
}

// The label, the name, the street, the city line with state and zip, the
// phone where there is one, an empty line. A form not yet filled has no block.
void AddAddressBlock(Lines& letter, const TextList& fields, const Text& label,
                     const Text& qualifier) {
    if (!AnyFieldFilled(fields)) {
        return;
    }
    letter.Next(kIndent + label + qualifier + kLabelEnd);
    const Text cityLine = fields[AddressField::City] + kCityStateSeparator +
                          fields[AddressField::State] + kStateZipSeparator +
                          fields[AddressField::Zip];
    for (const Text* line : {&fields[AddressField::Name], &fields[AddressField::Street], &cityLine,
                             &fields[AddressField::Phone]}) {
        if (!line->empty()) {
            letter.Next(kIndent + *line);
        }
    }
    letter.Next(Text());
}

// An entry that is only the label (which the field editor returns without its
// last blank) gives "Attn: " and nothing after it.
void AddAttention(Lines& letter, const Attention& attention) {
    if (attention.entry.empty()) {
        return;
    }
    Text name;
    if (attention.erased) {
        name = attention.entry;
    } else if (attention.entry.size() > kAttentionLabelLength) {
        name = attention.entry.substr(kAttentionLabelLength);
    }
    letter.Next(kIndent + kAttentionText + name);
    letter.Next(Text());
}

// Every counted line, an empty one as the indent alone; then an empty line.
// Until a letter is chosen or typed there is no body, unless the date was
// given already.
void AddBody(Lines& letter, const LetterAnswers& answers) {
    const LineBlock& body = answers.body;
    int lines = std::clamp(body.LinesCounted(), 0, body.lines.Capacity());
    if (lines == 0 && answers.reached <= LetterStage::Dating) {
        return;
    }
    for (int line = 1; line <= lines; ++line) {
        Text text = body.lines[line];
        if (line == kNumberLine && answers.letterNumber) {
            text = NumberedLine(text, *answers.letterNumber);
        }
        letter.Next(kIndent + text);
    }
    letter.Next(Text());
}

// Each paragraph's non-empty lines stand at their own numbers after the
// running line; one unwritten line separates it from the next. A paragraph
// without a line leaves its place to the next one. Returns the running line
// after the last paragraph.
int AddParagraphs(Lines& letter, const LetterAnswers& answers) {
    int runningLine = letter.Count();
    for (const LineBlock& paragraph : answers.paragraphs) {
        const int startLine = runningLine;
        int reached = std::clamp(paragraph.LinesCounted(), 0, paragraph.lines.Capacity());
        int highestWritten = 0;
        for (int line = 1; line <= reached; ++line) {
            if (!paragraph.lines[line].empty()) {
                letter.At(startLine + line, kIndent + paragraph.lines[line]);
                highestWritten = startLine + line;
            }
        }
        runningLine = highestWritten > 0 ? highestWritten + 1 : startLine;
    }
    return runningLine;
}

void AddClosing(Lines& letter, int runningLine, const Text& signature) {
    letter.At(runningLine + 1, Text());
    letter.At(runningLine + kClosingSincerelyOffset, kIndent + kClosingText);
    letter.At(runningLine + kClosingSignatureOffset, kIndent + signature);
}

}  // namespace

std::vector<Text> AssembleLetter(const LetterAnswers& answers) {
    Lines letter;
    AddHeading(letter, answers);
    const Text qualifier = answers.letterChoice == kComputerLetter ? kComputerQualifier : Text();
    AddAddressBlock(letter, answers.sender, kSenderLabel, qualifier);
    AddAddressBlock(letter, answers.company, kCompanyLabel, qualifier);
    AddAttention(letter, answers.attention);
    AddBody(letter, answers);
    int runningLine = AddParagraphs(letter, answers);
    if (answers.Complete()) {
        AddClosing(letter, runningLine, answers.sender[AddressField::Name]);
    } else {
        // The letter so far ends with the empty line after its last paragraph.
        letter.EndAt(std::max(letter.Count(), runningLine));
    }
    return letter.Take();
}

}  // namespace vexaline
