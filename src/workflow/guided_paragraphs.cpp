// The guided paragraphs: prompt and dots centred together on row 4, the block
// of five lines from row 6, column 5.
#include "workflow/guided_paragraphs.h"

#include "widgets/block_editor.h"
#include "widgets/palette.h"
#include "workflow/letter_assembly.h"

namespace vexaline {

namespace {

const Text kPromptDots = U"... ";
constexpr int kPromptRow = 4;
// Prompt and dots together are centred: the prompt starts two columns left of
// the prompt's own centred column.
constexpr int kPromptShift = 2;
constexpr int kBlockRow = 6;
constexpr int kBlockColumn = 5;
constexpr int kBlockWidth = 70;

}  // namespace

void WriteGuidedParagraphs(Console& console, LetterState& state) {
    TextScreen& screen = console.screen;
    for (const Text& prompt : kParagraphPrompts) {
        screen.SetColour(palette::kText, palette::kLetterBorder);
        screen.Clear();
        int promptColumn = CentredColumn(prompt.size()) - kPromptShift;
        screen.MoveCursor(kPromptRow, promptColumn);
        screen.Write(prompt + kPromptDots);

        state.paragraphStartLine = state.runningLine;
        screen.MoveCursor(kBlockRow, kBlockColumn);
        Text leadText = prompt;
        EditBlock(console, state.paragraphLines, leadText, state.runningLine, kBlockWidth,
                  kParagraphLines);
        AppendParagraph(state, state.paragraphStartLine);
        // Between paragraphs the next one starts where this one left RunningLine.
        state.paragraphStartLine = state.runningLine;
    }
}

}  // namespace vexaline
