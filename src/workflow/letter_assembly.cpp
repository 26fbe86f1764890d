// Letter assembly: each step writes its slots of LetterOutput by line number.
// Slots that no step writes stay empty and are delivered as empty lines.
#include "workflow/letter_assembly.h"

#include <algorithm>

#include "widgets/address_form.h"

namespace vexaline {

namespace {

// "Of" with a capital O: the heading as letters have always begun.
const Text kHeadingText = U"Complaint Letter Of ";
const Text kSenderLabel = U"From";
const Text kCompanyLabel = U"To";
const Text kLabelEnd = U":";
const Text kCityStateSeparator = U" ";
const Text kStateZipSeparator = U", ";
const Text kAttentionText = U"Attn: ";
const Text kClosingText = U"Sincerely,";

// The attention entry starts with the 20-character label "  Attn............: ",
// which is cut off by position.
constexpr std::size_t kAttentionLabelLength = 20;

// The closing: the line after RunningLine stays empty, "Sincerely," follows,
// then three empty lines and the signature.
constexpr int kClosingSincerelyOffset = 2;
constexpr int kClosingSignatureOffset = 6;

// Next line: raises OutputLineCount and writes the text into that slot.
void AppendLine(LetterState& state, const Text& text) {
    ++state.OutputLineCount;
    state.LetterOutput[state.OutputLineCount] = text;
}

}  // namespace

void AppendHeading(LetterState& state) {
    state.LetterOutput[1] = state.Indent + kHeadingText + state.LetterDate;
    state.LetterOutput[2].clear();
    state.OutputLineCount = 2;
}

void AppendAddressBlock(LetterState& state, int block) {
    TextList& fields = state.AddressFields;
    const Text& label = block == 1 ? kSenderLabel : kCompanyLabel;
    AppendLine(state, state.Indent + label + state.LabelQualifier + kLabelEnd);

    // The city line carries state and zip; the phone takes the state's place.
    fields[AddressField::City] = fields[AddressField::City] + kCityStateSeparator +
                                 fields[AddressField::State] + kStateZipSeparator +
                                 fields[AddressField::Zip];
    fields[AddressField::State] = fields[AddressField::Phone];
    for (int field = AddressField::Name; field <= AddressField::State; ++field) {
        if (!fields[field].empty()) {
            AppendLine(state, state.Indent + fields[field]);
        }
    }
    AppendLine(state, Text());
    fields.ClearAll();
}

void AppendAttention(LetterState& state) {
    if (state.AttentionEntry.empty()) {
        return;
    }
    Text attention;
    if (state.AttentionErased) {
        attention = state.AttentionEntry;
    } else if (state.AttentionEntry.size() > kAttentionLabelLength) {
        attention = state.AttentionEntry.substr(kAttentionLabelLength);
    }
    AppendLine(state, state.Indent + kAttentionText + attention);
    AppendLine(state, Text());
    state.AttentionEntry.clear();
}

void AppendBody(LetterState& state) {
    // The widgets never report more lines than LetterBody holds; the bound keeps
    // a miscount from reading past it.
    int lines = std::clamp(state.BodyLineCount, 0, state.LetterBody.Capacity());
    for (int line = 1; line <= lines; ++line) {
        AppendLine(state, state.Indent + state.LetterBody[line]);
    }
    AppendLine(state, Text());
}

void AppendParagraph(LetterState& state, int startLine) {
    int reached = std::clamp(state.RunningLine - startLine, 0, state.ParagraphLines.Capacity());
    int highestWritten = 0;
    for (int line = 1; line <= reached; ++line) {
        Text& paragraphLine = state.ParagraphLines[line];
        if (!paragraphLine.empty()) {
            state.LetterOutput[startLine + line] = state.Indent + paragraphLine;
            paragraphLine.clear();
            highestWritten = startLine + line;
        }
    }
    // One unwritten slot separates this paragraph from the next; a paragraph
    // without a line leaves its place to the next one.
    state.RunningLine = highestWritten > 0 ? highestWritten + 1 : startLine;
}

void AppendClosing(LetterState& state) {
    int runningLine = state.RunningLine;
    state.LetterOutput[runningLine + 1].clear();
    state.LetterOutput[runningLine + kClosingSincerelyOffset] = state.Indent + kClosingText;
    state.LetterOutput[runningLine + kClosingSignatureOffset] = state.Indent + state.SignatureName;
    state.OutputLineCount = runningLine + kClosingSignatureOffset;
}

}  // namespace vexaline
