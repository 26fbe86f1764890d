// The date of the letter: today's date offered as mm-dd-yyyy in a ten-column
// field, the accepted date spelled out with the month's name.
#include "workflow/letter_date.h"

#include <array>
#include <string_view>

#include "widgets/edit_field.h"
#include "widgets/help_bar.h"
#include "widgets/palette.h"

namespace vexaline {

namespace {

constexpr std::string_view kHeading = "Date of Letter";
constexpr int kHeadingRow = 4;
constexpr int kHeadingColumn = 33;
constexpr int kFieldRow = 6;
constexpr int kFieldFirstColumn = 35;
constexpr int kFieldLastColumn = 44;
constexpr int kResultRow = 8;

struct Month {
    std::u32string_view digits;
    std::u32string_view name;  // with its trailing blank
};

constexpr std::array<Month, 12> kMonths = {{
    {U"01", U"January "},
    {U"02", U"February "},
    {U"03", U"March "},
    {U"04", U"April "},
    {U"05", U"May "},
    {U"06", U"June "},
    {U"07", U"July "},
    {U"08", U"August "},
    {U"09", U"September "},
    {U"10", U"October "},
    {U"11", U"November "},
    {U"12", U"December "},
}};

// The part of a text from a 1-based position, at most count characters;
// empty where the text is shorter.
Text Part(const Text& text, std::size_t position, std::size_t count = Text::npos) {
    // A start past the end would make substr throw, so a date cut short, such as "01", gives an
    // empty day and year here.
    if (position > text.size()) {
        return Text();
    }
    return text.substr(position - 1, count);
}

}  // namespace

// Cuts by fixed positions: "01-05-2026" gives "01", "05" and "2026", and so "January 5, 2026".
Text SpelledOutDate(const Text& date) {
    Text month = Part(date, 1, 2);
    Text day = Part(date, 4, 2);
    Text year = Part(date, 7);
    Text result;
    for (const Month& entry : kMonths) {
        // Both characters must match: "1-5-2026" yields "1-", which is no month, and the result
        // stays empty.
        if (month == entry.digits) {
            result = entry.name;
        }
    }
    // Drops one leading zero, "05" to "5"; the empty test comes first because front() needs a
    // character.
    if (!day.empty() && day.front() == U'0') {
        day.erase(0, 1);
    }
    if (!result.empty()) {
        result += day + U", " + year;
    }
    return result;
}

// Whatever key ends the edit, the field is redrawn in the text colour and the typed text stays in
// date; only Enter goes on to spell it out.
DateAnswer EditLetterDate(Console& console, Text& date) {
    TextScreen& screen = console.screen;
    ShowHelpBar(console, HelpBarMode::LetterDate);

    screen.MoveCursor(kHeadingRow, kHeadingColumn);
    screen.ShowCursor(false);
    screen.Write(kHeading);

    screen.MoveCursor(kFieldRow, kFieldFirstColumn);
    screen.SetColour(palette::kField);
    KeyCode endKey = EditField(console, date, kFieldFirstColumn, kFieldLastColumn);
    screen.MoveCursor(kFieldRow, kFieldFirstColumn);
    screen.SetColour(palette::kText);
    screen.WriteLine(date);

    if (endKey != Key::Enter) {
        return {Text(), endKey};
    }
    Text result = SpelledOutDate(date);
    // The column depends on the length of the spelled-out date, so the text must be complete
    // before the cursor moves.
    screen.MoveCursor(kResultRow, CentredColumn(result.size()));
    screen.Write(result);
    return {result, endKey};
}

Text AskLetterDate(Console& console, const Text& offeredDate, Text& date) {
    // Replaces whatever date held before the edit starts. The end key is dropped, so an empty
    // return may mean an unknown month or an edit left without Enter.
    date = offeredDate.empty() ? ToText(console.clock.Today()) : offeredDate;
    return EditLetterDate(console, date).spelledOut;
}

}  // namespace vexaline
