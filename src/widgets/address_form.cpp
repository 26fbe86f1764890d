// The six-field name-and-address form: labels at column 15, values from
// column 35, each edited in turn until F10 or PgUp. A paste of several lines
// fills the field and those below it, a line each, down to Phone.
#include "widgets/address_form.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "widgets/edit_field.h"
#include "widgets/help_bar.h"
#include "widgets/palette.h"
#include "widgets/pasted_lines.h"

namespace vexaline {

namespace {

// The help bar while the form is filled in.
constexpr std::string_view kAddressFormKeys =
    " Enter data. ENTER/DOWN=next field. UP=prev field. ESC=erase field. F10=cont.";
constexpr int kTitleRow = 4;
constexpr int kFirstFieldRow = 6;  // field n is on row n + 5
constexpr int kLabelColumn = 15;
constexpr int kValueFirstColumn = 35;
constexpr int kValueLastColumn = 65;
constexpr int kValueWidth = kValueLastColumn - kValueFirstColumn + 1;

constexpr std::array<std::string_view, kAddressFieldCount> kLabels = {
    "  Name............: ", "Street............: ", "  City............: ",
    " State............: ", "   Zip............: ", " Phone............: ",
};

int FieldRow(int field) {
    return kFirstFieldRow + field - 1;
}

// A value as long as the row allows: a value too long for the rest of the row
// would otherwise wrap onto the next field's row.
Text FittingTheRow(const Text& value, int column) {
    return value.substr(0, static_cast<std::size_t>(kScreenColumns - column + 1));
}

// The field's value in running-text colours with blanks to column 65.
void RedrawValue(TextScreen& screen, int field, const Text& value) {
    ShowLeftField(screen, FieldRow(field), kValueFirstColumn, kValueWidth, value);
}

// The values of the field a paste lands in and of those after it, one for
// each of its lines; nothing when they are more than the fields down to
// Phone, or a line does not fit its field.
std::optional<std::vector<Text>> FieldsOfPaste(int field, const Text& working, int position,
                                               const std::vector<Text>& pasted) {
    if (static_cast<int>(pasted.size()) > kAddressFieldCount - field + 1) {
        return std::nullopt;
    }
    std::optional<FieldAfterPaste> first = InsertedLine(working, position, pasted.front());
    if (!first) {
        return std::nullopt;
    }
    std::vector<Text> values{WithoutTrailingBlanks(first->working)};
    for (std::size_t line = 1; line < pasted.size(); ++line) {
        values.push_back(WithoutTrailingBlanks(pasted[line]));
        if (values.back().size() > static_cast<std::size_t>(kValueWidth)) {
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace

void ShowAddressForm(TextScreen& screen, const TextList& addressFields, const Text& title) {
    screen.Clear();
    screen.ShowCursor(false);
    screen.MoveCursor(kTitleRow, CentredColumn(title.size()));
    screen.Write(title);
    for (int field = 1; field <= kAddressFieldCount; ++field) {
        screen.MoveCursor(FieldRow(field), kLabelColumn);
        screen.Write(kLabels[static_cast<std::size_t>(field - 1)]);
        screen.Write(FittingTheRow(addressFields[field], kValueFirstColumn));
    }
}

KeyCode EditAddressForm(Platform& platform, TextList& addressFields, const Text& title) {
    TextScreen& screen = platform.screen;
    ShowAddressForm(screen, addressFields, title);
    ShowHelpBar(platform, kAddressFormKeys);

    int field = 1;
    // Where the cursor goes on after a paste, instead of the field's start.
    int startColumn = kValueFirstColumn;
    std::optional<std::vector<Text>> pastedValues;
    PasteBeyondField fillOn = [&](const Text& working, int position,
                                  const std::vector<Text>& pasted) {
        pastedValues = FieldsOfPaste(field, working, position, pasted);
        return pastedValues.has_value();
    };
    for (;;) {
        screen.SetColour(palette::kField);
        screen.MoveCursor(FieldRow(field), std::exchange(startColumn, kValueFirstColumn));
        // The field is edited in place: a stop request keeps what is typed so far.
        KeyCode endKey =
            EditField(platform, addressFields[field], kValueFirstColumn, kValueLastColumn, fillOn);
        RedrawValue(screen, field, addressFields[field]);

        switch (endKey) {
            case Key::Paste:
                // Typing goes on after the last line, in the last field it filled.
                for (const Text& value : *pastedValues) {
                    addressFields[field] = value;
                    RedrawValue(screen, field, value);
                    ++field;
                }
                --field;
                startColumn =
                    std::min(kValueFirstColumn + static_cast<int>(addressFields[field].size()),
                             kValueLastColumn);
                break;
            case Key::Enter:
            case Key::Down:
                field = field == kAddressFieldCount ? 1 : field + 1;
                break;
            case Key::Up:
                field = field == 1 ? kAddressFieldCount : field - 1;
                break;
            case Key::Esc:
                addressFields[field].clear();
                break;
            case Key::F10:
            case Key::PgUp:  // back to the screen before, the values as they stand
                return endKey;
            default:
                platform.display.Bell();
                break;
        }
    }
}

}  // namespace vexaline
