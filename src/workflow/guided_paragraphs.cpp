// The guided paragraphs: prompt and dots centred together on row 4, the block
// of five lines from row 6, column 5.
#include "workflow/guided_paragraphs.h"

#include "widgets/block_editor.h"
#include "widgets/palette.h"
#include "workflow/screen_help.h"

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

KeyCode WriteGuidedParagraph(Console& console, int paragraph, LineBlock& lines) {
    TextScreen& screen = console.screen;
    const Text& prompt = kParagraphPrompts.at(static_cast<std::size_t>(paragraph - 1));
    screen.SetColour(palette::kText, palette::kLetterBorder);
    screen.Clear();
    int promptColumn = CentredColumn(prompt.size()) - kPromptShift;
    screen.MoveCursor(kPromptRow, promptColumn);
    screen.Write(prompt + kPromptDots);

    screen.MoveCursor(kBlockRow, kBlockColumn);
    ShowBlockLines(screen, lines.lines, kBlockWidth, kParagraphLines);
    Text leadText = prompt;
    const HelpPage help = ParagraphHelp(paragraph);
    ConsoleWithHelp helped(console, help);
    KeyCode endKey = EditBlock(helped.console, lines.lines, leadText, lines.visitLinesReached,
                               kBlockWidth, kParagraphLines);
    lines.EndVisit();
    return endKey;
}

}  // namespace vexaline
