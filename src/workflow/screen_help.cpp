// The help texts of the letter's screens. Every screen with a field ends with
// the field's own keys; PgUp says where it leads from each screen.
#include "workflow/screen_help.h"

#include <array>

namespace vexaline {

namespace {

// WithFieldKeys puts these six rows at the end of a page, so a change here reaches every page
// built through it. Menu pages don't use the table: MenuHelp holds its own copy of the F1 row, and
// the two must be changed together to stay alike.
constexpr std::array<HelpLine, 6> kFieldKeys = {{
    {"Left, Right", "move the cursor in the field"},
    {"Home, End", "go to the start, or just after the end of the text"},
    {"Insert", "switch overwrite (thin cursor) and insert (block)"},
    {"Delete", "erase the character at the cursor"},
    {"Backspace", "erase the character before the cursor"},
    {"F1, Ctrl-G", "this help"},
}};

// In a row the first text is the key and the second what it does. An empty key makes a row of
// running text, and with both empty the row is a gap between groups.
constexpr HelpLine kEmptyLine = {"", ""};

// Takes the lines by value, so the rows are added to the page's own list and a caller may move its
// list in. The gap is added here, so callers must not end their lines with one. LetterNumberHelp,
// for example, passes 5 rows and gets 5 + 1 + 6 = 12.
HelpPage WithFieldKeys(std::string_view title, std::vector<HelpLine> lines) {
    lines.push_back(kEmptyLine);
    lines.insert(lines.end(), kFieldKeys.begin(), kFieldKeys.end());
    return {title, std::move(lines)};
}

// Rows common to both destination pages. PgUp is left out because only the later page offers it;
// NextDestinationHelp adds it.
std::vector<HelpLine> DestinationLines() {
    return {
        {"", "Type a file name of up to 8 characters, without a blank, a dot"},
        {"", "or a \"/\", not starting with a digit: the letter is written to"},
        {"", "NAME.VXN in the directory DF names, else in the current one."},
        kEmptyLine,
        {"CON", "show the letter on the screen"},
        {"PRN", "print the letter"},
        {"END", "end the program"},
        {"Enter", "take the name; one cut short is shown again to check"},
    };
}

// The keys of a block of lines: the typed letter and the paragraphs.
std::vector<HelpLine> BlockLines(std::string_view size, std::string_view back) {
    // Only the size line and the PgUp row differ between callers: the typed letter allows 10
    // lines, a paragraph 5. The other keys must hold for both screens, since a change here shows
    // on all of those pages.
    return {
        {"", size},
        kEmptyLine,
        {"Enter, Down", "next line"},
        {"Up", "previous line"},
        {"Esc", "erase the line"},
        {"F10, Ctrl-D", "done"},
        {"PgUp", back},
    };
}

// The keys of an address form.
HelpPage AddressFormHelp(std::string_view title, std::string_view back) {
    // The sender's and the company's form share these rows, so the required fields and the keys
    // named here must be true of both. Only the title and where PgUp leads are passed in.
    return WithFieldKeys(title,
                         {
                             {"", "Name, Street, City, State and Zip must be filled in; Phone may"},
                             {"", "stay empty. The form comes back until they are."},
                             kEmptyLine,
                             {"Enter, Down", "next field (after Phone, Name again)"},
                             {"Up", "previous field"},
                             {"Esc", "erase the field"},
                             {"F10, Ctrl-D", "done"},
                             {"PgUp", back},
                         });
}

// A menu's keys; a menu has no field.
HelpPage MenuHelp(std::string_view title, std::vector<HelpLine> lines) {
    // No gap is added before this row, unlike in WithFieldKeys. The caller's last row decides:
    // LetterMenuHelp ends with an empty line, while SenderMenuHelp ends with PgUp so that the two
    // keys stand together.
    lines.push_back({"F1, Ctrl-G", "this help"});
    return {title, std::move(lines)};
}

// Indexed by paragraph number less one, in step with kParagraphBack: an entry added or moved in
// one needs the same in the other.
constexpr std::array<std::string_view, 4> kParagraphTitles = {
    "My complaint is about ...", "I don't like ...", "The facts are ...",
    "This is what I want done. ..."};
// Each entry names the screen before its paragraph, so the entry at index 2, for paragraph 3, says
// paragraph 2. The first has no paragraph before it and leads to the attention line.
constexpr std::array<std::string_view, 4> kParagraphBack = {
    "back to the attention line; the lines are kept",
    "back to paragraph 1; the lines are kept",
    "back to paragraph 2; the lines are kept",
    "back to paragraph 3; the lines are kept",
};

}  // namespace

HelpPage FirstDestinationHelp() {
    return WithFieldKeys("Where the letter goes", DestinationLines());
}

HelpPage NextDestinationHelp() {
    std::vector<HelpLine> lines = DestinationLines();
    // Added before WithFieldKeys runs, so PgUp stands with the destination keys, above the gap and
    // the field's keys.
    lines.push_back({"PgUp", "back into the letter to change it, at paragraph 4"});
    return WithFieldKeys("Where the letter goes next", std::move(lines));
}

HelpPage LetterMenuHelp() {
    return MenuHelp("Choose a form letter",
                    {
                        {"1 to 9", "the form letter of that number"},
                        {"", "The last number, \"Add your own.\", lets you type your own"},
                        {"", "letter. Every other key is ignored."},
                        kEmptyLine,
                    });
}

HelpPage LetterNumberHelp() {
    return WithFieldKeys("The number of form letter 1",
                         {
                             {"", "Type the number over the one offered: it takes the"},
                             {"", "place of the first digit in the letter's third line."},
                             kEmptyLine,
                             {"Enter", "take the number; so does any key that ends the field"},
                             {"PgUp", "back to the form letters; the number is kept"},
                         });
}

HelpPage TypedLetterHelp() {
    return WithFieldKeys("Your own letter",
                         BlockLines("Up to 10 lines, one line of the screen each.",
                                    "back to the form letters; the lines are kept"));
}

// Esc, Up and Down get a row of their own because they leave the date out here, whereas on the
// block and form pages they erase or move.
HelpPage LetterDateHelp() {
    return WithFieldKeys("Date of Letter",
                         {
                             {"", "The date as mm-dd-yyyy; the letter's heading spells it"},
                             {"", "out, as in January 5, 2027."},
                             kEmptyLine,
                             {"Enter", "take the date offered or typed over"},
                             {"Esc, Up, Down", "go on with no date in the heading"},
                             {"PgUp", "back to the form letters"},
                         });
}

HelpPage SenderMenuHelp() {
    return MenuHelp("Choose the sender",
                    {
                        {"1 to 9", "the sender of that number, shown in a form to check"},
                        {"", "The last number, \"Add your own.\", gives an empty form to fill."},
                        {"", "Every other key is ignored."},
                        kEmptyLine,
                        {"PgUp", "back to the date"},
                    });
}

HelpPage SenderFormHelp() {
    return AddressFormHelp("Your Name and Address", "back to the date; every value is kept");
}

HelpPage CompanyFormHelp() {
    return AddressFormHelp("The company's name and address",
                           "back to your name and address; every value is kept");
}

HelpPage AttentionHelp() {
    return WithFieldKeys("Attention line",
                         {
                             {"", "If you like, the person the letter is for: type the name after"},
                             {"", "the label, or erase the label and type the whole line."},
                             kEmptyLine,
                             {"Enter, F10", "done; Ctrl-D too. The label alone gives \"Attn:\""},
                             {"Esc", "erase the entry, label and all: no attention line"},
                             {"PgUp", "back to the company's name and address"},
                         });
}

HelpPage ParagraphHelp(int paragraph) {
    // Paragraph 4 gives index 3, the last entry. The number is not checked here: 0 wraps to a huge
    // index and 5 gives 4, and at() throws std::out_of_range for both instead of reading past the
    // arrays.
    const std::size_t index = static_cast<std::size_t>(paragraph - 1);
    return WithFieldKeys(
        kParagraphTitles.at(index),
        BlockLines("Up to 5 lines, one line of the screen each.", kParagraphBack.at(index)));
}

}  // namespace vexaline
