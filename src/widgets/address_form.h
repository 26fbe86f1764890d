// The six-field name-and-address form.
#pragma once

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

// The fields of AddressFields, numbered from 1.
namespace AddressField {
inline constexpr int Name = 1;
inline constexpr int Street = 2;
inline constexpr int City = 3;
inline constexpr int State = 4;
inline constexpr int Zip = 5;
inline constexpr int Phone = 6;
}  // namespace AddressField
inline constexpr int kAddressFieldCount = 6;

// Shows the fields under the title and edits them until F10 or PgUp, and
// returns that key. Every field is edited in place in addressFields (a list
// of 6), so the values survive the form, and a stop, as they stand.
KeyCode EditAddressForm(Console& console, TextList& addressFields, const Text& title);

// Draws the form as it stands, without editing it: the screen is cleared,
// the title and every label and value drawn in the colours in force.
void ShowAddressForm(TextScreen& screen, const TextList& addressFields, const Text& title);

}  // namespace vexaline
