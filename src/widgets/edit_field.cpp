// The one-line field editor: overwrite and insert mode, the cursor keys,
// Home, End, Insert, Delete and Backspace inside one stretch of one row. A
// character that does not take one cell is refused, or composed with the
// character typed right before it. A paste goes in whole or not at all.
#include "widgets/edit_field.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "widgets/palette.h"
#include "widgets/pasted_lines.h"

namespace vexaline {

namespace {

// The cursor's bottom scan line: a monochrome adapter has a taller cell.
constexpr int kMonochromeBottomLine = 12;
constexpr int kColourBottomLine = 7;

struct FieldEdit {
    Platform& platform;
    const PasteBeyondField& beyond;
    int row;
    int firstColumn;
    int width;
    Text working;      // exactly width characters
    int position = 1;  // 1-based; 0 or width + 1 once the cursor has left
    bool insertMode = false;
    // Where the last key typed a character, 0 when it did something else: a
    // combining mark composes only with the character typed right before it.
    int typedAt = 0;
    int bottomLine = kColourBottomLine;

    int ColumnOf(int at) const { return firstColumn + at - 1; }
    char32_t& At(int at) { return working[static_cast<std::size_t>(at - 1)]; }

    void ShowModeShape() {
        if (insertMode) {
            platform.screen.SetCursorShape(bottomLine / 2, bottomLine);
        } else {
            platform.screen.SetCursorShape(bottomLine - 1, bottomLine);
        }
    }

    // Draws the working copy from a position to the field's end, cursor hidden.
    void RedrawFrom(int from) {
        platform.screen.ShowCursor(false);
        platform.screen.MoveCursor(row, ColumnOf(from));
        platform.screen.Write(working.substr(static_cast<std::size_t>(from - 1)));
    }

    // The characters after the position move one place left onto it and a
    // blank enters at the field's end.
    void CloseGapAt(int at) {
        working.erase(static_cast<std::size_t>(at - 1), 1);
        working.push_back(U' ');
    }

    void DrawCell(int at) {
        platform.screen.ShowCursor(false);
        platform.screen.MoveCursor(row, ColumnOf(at));
        platform.screen.Write(Text(1, At(at)));
    }

    // The character pushed out of a full field in insert mode is lost; so is
    // the one typed at the last position when the next is typed over it.
    bool LosesACharacter(int typedBefore) {
        if (insertMode) {
            return At(width) != U' ';
        }
        return position == width && typedBefore == width;
    }

    void Type(char32_t character, int typedBefore) {
        if (LosesACharacter(typedBefore)) {
            platform.display.Bell();
        }
        typedAt = position;
        if (insertMode) {
            working.insert(static_cast<std::size_t>(position - 1), 1, character);
            working.pop_back();
            RedrawFrom(position);
        } else {
            At(position) = character;
            DrawCell(position);
        }
        if (position < width) {
            ++position;
        }
    }

    // A character that would not take exactly one cell is refused with the
    // bell, unless it is a mark that Unicode composes with the character just
    // typed into one that does (e and U+0301 give é). Text and cursor stay.
    void TypeOrRefuse(char32_t character, int typedBefore) {
        std::optional<char32_t> composed;
        if (typedBefore != 0 && CharacterWidth(character) == 0) {
            composed = ComposedCharacter(At(typedBefore), character);
        }
        if (!composed) {
            platform.display.Bell();
            return;
        }
        At(typedBefore) = *composed;
        DrawCell(typedBefore);
        typedAt = typedBefore;
    }

    // False when the caller takes the paste (the edit ends with Key::Paste).
    bool Paste() {
        std::optional<std::vector<Text>> lines = PastedLines(platform.keyboard.PastedText());
        if (lines && lines->empty()) {
            return true;  // nothing in it to put in
        }
        if (lines && lines->size() == 1) {
            if (std::optional<FieldAfterPaste> after =
                    InsertedLine(working, position, lines->front())) {
                working = std::move(after->working);
                RedrawFrom(position);
                position = after->position;
                return true;
            }
        }
        if (lines && beyond && beyond(working, position, *lines)) {
            return false;
        }
        platform.display.Bell();
        return true;
    }

    // False when Backspace leaves the field at its first position.
    bool Backspace() {
        --position;
        platform.screen.ShowCursor(false);
        if (position == 0) {
            return false;
        }
        if (insertMode) {
            CloseGapAt(position);
        } else {
            At(position) = U' ';
        }
        RedrawFrom(position);
        return true;
    }

    void GoToEnd() {
        std::size_t lastNonBlank = working.find_last_not_of(U' ');
        if (lastNonBlank == Text::npos) {
            position = 1;
        } else {
            position = std::min(static_cast<int>(lastNonBlank) + 2, width);
        }
    }

    // Acts on one key; false when the key ends the edit at once.
    bool Act(KeyCode key) {
        int typedBefore = typedAt;
        typedAt = 0;
        switch (key) {
            case Key::Backspace:
                return Backspace();
            case Key::Left:
                --position;
                return true;
            case Key::Right:
                ++position;
                return true;
            case Key::Home:
                position = 1;
                return true;
            case Key::End:
                GoToEnd();
                return true;
            case Key::Insert:
                insertMode = !insertMode;
                ShowModeShape();
                return true;
            case Key::Delete:
                CloseGapAt(position);
                RedrawFrom(position);
                return true;
            case Key::Paste:
                return Paste();
            default:
                if (IsPrintableKey(key)) {
                    Type(static_cast<char32_t>(key), typedBefore);
                } else if (IsCharacterKey(key)) {
                    TypeOrRefuse(static_cast<char32_t>(key), typedBefore);
                } else {
                    return false;
                }
                return true;
        }
    }

    bool InsideField() const { return position >= 1 && position <= width; }
};

}  // namespace

KeyCode EditField(Platform& platform, Text& text, int firstColumn, int lastColumn,
                  const PasteBeyondField& beyond) {
    if (firstColumn < 1 || lastColumn > kScreenColumns || firstColumn > lastColumn) {
        throw std::logic_error("EditField: columns " + std::to_string(firstColumn) + " to " +
                               std::to_string(lastColumn) + " are not a field on the screen");
    }
    TextScreen& screen = platform.screen;
    FieldEdit edit{platform, beyond, screen.CursorRow(), firstColumn, lastColumn - firstColumn + 1,
                   text};
    edit.bottomLine = platform.display.IsMonochrome() ? kMonochromeBottomLine : kColourBottomLine;
    edit.working.resize(static_cast<std::size_t>(edit.width), U' ');
    edit.position = std::clamp(screen.CursorColumn() - firstColumn + 1, 1, edit.width);

    screen.MoveCursor(edit.row, firstColumn);
    screen.Write(edit.working);
    edit.ShowModeShape();

    // The caller's text follows the field key by key, so that a stop at any
    // moment finds it as typed so far.
    text = WithoutTrailingBlanks(edit.working);
    KeyCode key = 0;
    bool goesOn = true;
    do {
        screen.MoveCursor(edit.row, edit.ColumnOf(edit.position));
        screen.ShowCursor(true);
        key = platform.keyboard.WaitForKeyPress();
        goesOn = edit.Act(key);
        text = WithoutTrailingBlanks(edit.working);
    } while (goesOn && edit.InsideField());
    return key;
}

void ShowLeftField(TextScreen& screen, int row, int firstColumn, int width, const Text& text) {
    screen.SetColour(palette::kText);
    screen.MoveCursor(row, firstColumn);
    screen.Write(text);
    screen.WriteBlanks(width - static_cast<int>(text.size()));
}

}  // namespace vexaline
