// The attention entry: the label and the name share one field, as the labels
// and values of the address form above it do.
#include "workflow/attention.h"

#include <algorithm>

#include "widgets/edit_field.h"
#include "widgets/help_bar.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

const Text kAttentionLabel = U"  Attn............: ";
constexpr int kRow = 13;
constexpr int kFirstColumn = 15;
constexpr int kLastColumn = 60;
constexpr int kTrailingBlanks = 60;
constexpr int kNameColumn = kFirstColumn + 20;  // the label fills columns 15 to 34

}  // namespace

KeyCode AskAttention(Console& console, Attention& attention) {
    attention.entry = kAttentionLabel;
    attention.erased = false;
    return EditAttention(console, attention);
}

KeyCode EditAttention(Console& console, Attention& attention) {
    TextScreen& screen = console.screen;
    ShowHelpBar(console, HelpBarMode::Attention);
    screen.SetColour(palette::kField);
    KeyCode key = 0;
    do {
        // Editing goes on just after the text. The field editor hands the bare
        // label back without its closing blank; a name typed at once after it
        // would take that blank's place and lose its first letter when the
        // letter cuts the label off. So while the label stands, editing resumes
        // no further left than the name's first column.
        int column = kFirstColumn + static_cast<int>(attention.entry.size());
        if (!attention.erased) {
            column = std::max(column, kNameColumn);
        }
        screen.MoveCursor(kRow, column);
        key = EditField(console, attention.entry, kFirstColumn, kLastColumn);
        if (key == Key::Esc) {
            attention.entry.clear();
            attention.erased = true;
        }
    } while (key != Key::Enter && key != Key::F10 && key != Key::PgUp);
    screen.MoveCursor(kRow, kFirstColumn);
    screen.SetColour(palette::kText);
    screen.Write(attention.entry);
    screen.WriteBlanks(kTrailingBlanks);
    return key;
}

}  // namespace vexaline
