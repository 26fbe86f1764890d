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
    ++state.outputLineCount;
    state.letterOutput[state.outputLineCount] = text;
}

}  // namespace

void AppendHeading(LetterState& state) {
    state.letterOutput[1] = kIndent + kHeadingText + state.letterDate;
    state.letterOutput[2].clear();
    state.outputLineCount = 2;
}

void AppendAddressBlock(LetterState& state, int block) {
    TextList& fields = state.addressFields;
    const Text& label = block == 1 ? kSenderLabel : kCompanyLabel;
    AppendLine(state, kIndent + label + state.labelQualifier + kLabelEnd);

    // The city line carries state and zip; the phone takes the state's place.
    fields[AddressField::City] = fields[AddressField::City] + kCityStateSeparator +
                                 fields[AddressField::State] + kStateZipSeparator +
                                 fields[AddressField::Zip];
    fields[AddressField::State] = fields[AddressField::Phone];
    for (int field = AddressField::Name; field <= AddressField::State; ++field) {
        if (!fields[field].empty()) {
            AppendLine(state, kIndent + fields[field]);
        }
    }
    AppendLine(state, Text());
    fields.ClearAll();
}

void AppendAttention(LetterState& state) {
    if (state.attention.entry.empty()) {
        return;
    }
    Text attention;
    if (state.attention.erased) {
        attention = state.attention.entry;
    } else if (state.attention.entry.size() > kAttentionLabelLength) {
        attention = state.attention.entry.substr(kAttentionLabelLength);
    }
    AppendLine(state, kIndent + kAttentionText + attention);
    AppendLine(state, Text());
    state.attention.entry.clear();
}

void AppendBody(LetterState& state) {
    // The widgets never report more lines than LetterBody holds; the bound keeps
    // a miscount from reading past it.
    int lines = std::clamp(state.bodyLineCount, 0, state.letterBody.Capacity());
    for (int line = 1; line <= lines; ++line) {
        AppendLine(state, kIndent + state.letterBody[line]);
    }
    AppendLine(state, Text());
}

void AppendParagraph(LetterState& state, int startLine) {
    int reached = std::clamp(state.runningLine - startLine, 0, state.paragraphLines.Capacity());
    int highestWritten = 0;
    for (int line = 1; line <= reached; ++line) {
        Text& paragraphLine = state.paragraphLines[line];
        if (!paragraphLine.empty()) {
            state.letterOutput[startLine + line] = kIndent + paragraphLine;
            paragraphLine.clear();
            highestWritten = startLine + line;
        }
    }
    // One unwritten slot separates this paragraph from the next; a paragraph
    // without a line leaves its place to the next one.
    state.runningLine = highestWritten > 0 ? highestWritten + 1 : startLine;
}

void AppendClosing(LetterState& state) {
    int runningLine = state.runningLine;
    state.letterOutput[runningLine + 1].clear();
    state.letterOutput[runningLine + kClosingSincerelyOffset] = kIndent + kClosingText;
    state.letterOutput[runningLine + kClosingSignatureOffset] = kIndent + state.signatureName;
    state.outputLineCount = runningLine + kClosingSignatureOffset;
}

}  // namespace vexaline
