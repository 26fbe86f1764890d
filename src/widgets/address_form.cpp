// The six-field name-and-address form: labels at column 15, values from
// column 35, each edited in turn until F10.
#include "widgets/address_form.h"

#include <array>
#include <string_view>

#include "widgets/edit_field.h"
#include "widgets/help_bar.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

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
    screen.SetColour(palette::kText);
    screen.MoveCursor(FieldRow(field), kValueFirstColumn);
    screen.Write(value);
    screen.WriteBlanks(kValueWidth - static_cast<int>(value.size()));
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

KeyCode EditAddressForm(Console& console, TextList& addressFields, const Text& title) {
    TextScreen& screen = console.screen;
    ShowAddressForm(screen, addressFields, title);
    ShowHelpBar(console, HelpBarMode::AddressForm);

    int field = 1;
    for (;;) {
        screen.SetColour(palette::kField);
        screen.MoveCursor(FieldRow(field), kValueFirstColumn);
        // The field is edited in place: a stop request keeps what is typed so far.
        KeyCode endKey =
            EditField(console, addressFields[field], kValueFirstColumn, kValueLastColumn);
        RedrawValue(screen, field, addressFields[field]);

        switch (endKey) {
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
                console.display.Bell();
                break;
        }
    }
}

}  // namespace vexaline
