// The attention entry: the label and the name share one field, as the labels
// and values of the address form above it do.
#include "workflow/attention.h"

#include "widgets/edit_field.h"
#include "widgets/help_bar.h"

namespace vexaline {

namespace {

const Text kAttentionLabel = U"  Attn............: ";
constexpr int kHelpBarMode = 3;
constexpr int kRow = 13;
constexpr int kFirstColumn = 15;
constexpr int kLastColumn = 60;
constexpr int kTrailingBlanks = 60;

}  // namespace

void AskAttention(Console& console, Text& attentionEntry, bool& attentionErased) {
    TextScreen& screen = console.screen;
    ShowHelpBar(console, kHelpBarMode);
    screen.SetColour(7, 0);
    attentionEntry = kAttentionLabel;
    attentionErased = false;
    KeyCode key = 0;
    do {
        // Editing goes on just after the text, wherever it now ends.
        screen.MoveCursor(kRow, kFirstColumn + static_cast<int>(attentionEntry.size()));
        key = EditField(console, attentionEntry, kFirstColumn, kLastColumn);
        if (key == Key::Esc) {
            attentionEntry.clear();
            attentionErased = true;
        }
    } while (key != Key::Enter && key != Key::F10);
    screen.MoveCursor(kRow, kFirstColumn);
    screen.SetColour(11, 5);
    screen.Write(attentionEntry);
    screen.WriteBlanks(kTrailingBlanks);
}

}  // namespace vexaline
