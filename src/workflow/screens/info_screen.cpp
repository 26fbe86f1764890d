#include "workflow/screens/info_screen.h"

#include <string_view>
#include <vector>

#include "widgets/palette.h"
#include "widgets/wait_for_key.h"

namespace vexaline {

namespace {

constexpr std::string_view kFamilyLine = "Tolvanex";
constexpr std::string_view kTitle = "Vexaline v2.0";

constexpr PcColour kPageText = palette::kText.foreground;
constexpr PcColour kEmphasis = palette::kEmphasis;
constexpr int kFamilyRow = 1;
constexpr int kTitleRow = 2;
constexpr int kWindowTop = 3;
constexpr int kWindowBottom = 24;

// Two blanks and code 16, the PC's small triangle pointing right.
constexpr std::string_view kPointerLead = "  \u25BA";

// A piece of a page row and the foreground it is printed in. The pages are
// literals, written as they stand.
struct Piece {
    std::string_view text;
    PcColour colour;
    bool pointed = false;  // led by kPointerLead, in the piece's colour
};
using PageRow = std::vector<Piece>;  // empty: an empty line

Piece Plain(std::string_view text, PcColour colour = kPageText) {
    return {text, colour};
}

// A pointed piece starts its row, and the lead and the text fit on it together.
Piece Pointed(std::string_view text) {
    return {text, kPageText, true};
}

Piece Quote() {
    return Plain("\"", kEmphasis);
}

std::vector<PageRow> FirstPage() {
    // The pages read exactly as they always have, doubled blanks included;
    // the slips marked below are the program's own wording, kept on purpose.
    return {
        {},
        {Plain("  When you need action,  call  on  your  computer to assist you in the battle")},
        // "Use The" with a capital T: meant.
        {Plain("  against evil and injustice.   Use The "), Plain(kFamilyLine), Plain(",")},
        {Plain("  ", kEmphasis), Quote(), Plain(kTitle, kEmphasis), Plain(".", kEmphasis), Quote()},
        {},
        // "two files to  located" (no "be"): meant, the row keeps its length.
        {Plain("  The program requires two files to  located in the same subdirectory as  the")},
        {Plain("  program.   The file  "), Quote(), Plain("FROM_WHO", kEmphasis), Quote(),
         Plain(",  contains the  names  and addresses of the")},
        {Plain("  users of this program.   Use a text editor (one that accepts ASCII data) to")},
        {Plain("  change the data to your name and address.   Use the same file format as the")},
        {Plain("  example file.")},
        {},
        {Plain("  Supply answers to the questions, menus and fill-in forms,  then the program")},
        {Plain("  will output your letter to a file "),
         Plain("(you choose the file name)", kEmphasis), Plain(",  which may be")},
        {Plain("  loaded into your favorite word processor or text editor for further editing")},
        // "formating" and, on the next row, "whish": meant.
        {Plain("  and formating.  If you wish output to the screen use "), Plain("CON", kEmphasis),
         Plain(" as a filename.  If")},
        {Plain("  you whish output to the printer, then use the filename: "),
         Plain("PRN", kEmphasis), Plain(".")},
        {},
    };
}

std::vector<PageRow> SecondPage() {
    return {
        {},
        {Plain("  The other file,  "), Quote(), Plain("LETTERS", kEmphasis), Quote(),
         Plain(",  contains three complaint letters that can be")},
        {Plain("  selected within the program.   More letters can be added to this file using")},
        {Plain("  a word processor, in ASCII mode, or a text editor.")},
        {},
        {Plain("  You get to select from three form letters.")},
        {},
        {Pointed("  First:  "), Plain("Plain Statement.", kEmphasis),
         Plain("  Useful to a company or politician.")},
        {},
        {Pointed("  Second: "), Plain("Computer to Computer.", kEmphasis),
         Plain("  For those charge cards and other")},
        {Plain("     impersonal organizations.")},
        {},
        {Pointed("  Third:  "), Plain("To The Big Shots.", kEmphasis),
         Plain("  Hopefully you'll get their attention.")},
        {},
        {Pointed("  You may "), Plain("type", kEmphasis),
         Plain(" in your letter from the keyboard at RUN time for the")},
        {Plain("     rare letter you may need at the moment.")},
        {},
        // "added to the." with a full stop before the file name: meant.
        {Pointed("  Other styles can be developed as you need them and added to the.")},
        {Plain("     LETTERS ", kEmphasis), Plain("data file. ")},
        {},
    };
}

// Each row is one screen row: its pieces one after the other, then a line end.
void PrintPage(TextScreen& screen, const std::vector<PageRow>& rows) {
    for (const PageRow& row : rows) {
        for (const Piece& piece : row) {
            if (ColourNumber(piece.colour) != screen.Foreground()) {
                screen.SetColour(piece.colour);
            }
            if (piece.pointed) {
                screen.Write(kPointerLead);
            }
            screen.Write(piece.text);
        }
        screen.LineEnd();
    }
}

// The red title bar on rows 1 and 2, drawn once; the text window below it
// keeps every later clear and scroll away from it. The whole screen turns blue
// before the bar is drawn.
void DrawTitleBar(TextScreen& screen) {
    screen.SetColour(palette::kOpening, palette::kOpeningBorder);
    screen.Clear();
    screen.SetColour(palette::kTitleBar);
    screen.WriteLine(Text(kScreenColumns, U' '));
    screen.WriteLine(Text(kScreenColumns, U' '));
    screen.MoveCursor(kFamilyRow, CentredColumn(ToText(kFamilyLine).size()));
    screen.WriteLine(kFamilyLine);
    screen.MoveCursor(kTitleRow, CentredColumn(ToText(kTitle).size()));
    screen.Write(kTitle);
    screen.SetTextWindow(kWindowTop, kWindowBottom);
}

void ClearPage(TextScreen& screen) {
    screen.SetColour(palette::kText, palette::kLetterBorder);
    screen.Clear();
}

}  // namespace

void ShowFirstInfoScreen(Platform& platform) {
    TextScreen& screen = platform.screen;
    DrawTitleBar(screen);
    ClearPage(screen);
    PrintPage(screen, FirstPage());
}

void ShowSecondInfoScreen(Platform& platform) {
    TextScreen& screen = platform.screen;
    ClearPage(screen);
    PrintPage(screen, SecondPage());
    WaitForKey(platform);
}

}  // namespace vexaline
