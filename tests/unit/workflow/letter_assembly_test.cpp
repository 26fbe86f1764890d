// Whole letters assembled from the answers of one run, line by line.
#include "workflow/letter_assembly.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace vexaline {
namespace {

// The two members are independent: reached may be larger than the number of lines, as in three
// lines with 4 or no lines with 2. The expected letters show that such extra empty lines add
// nothing to the output.
struct ParagraphAnswer {
    std::vector<std::string> lines;  // as the block editor stored them
    int reached;                     // how far the block editor raised RunningLine
};

// The cases below are brace lists without member names, so the order of the members is part of
// every case; swapping two strings here would compile and quietly change their meaning.
struct LetterCase {
    const char* name;
    std::string date;
    // AnswersOf looks only at whether this is empty, to pick the form letter. Its text never
    // reaches the answers; the wording of the labels is checked through expected.
    std::string qualifier;
    std::array<std::string, 6> sender;  // Name, Street, City, State, Zip, Phone
    std::array<std::string, 6> company;
    // The field as it stood when it was left: with the label in front when attentionErased is
    // false, and only what was typed afterwards when it is true. An empty entry stands for no
    // attention line at all.
    std::string attentionEntry;
    bool attentionErased;
    std::vector<std::string> body;
    std::array<ParagraphAnswer, 4> paragraphs;
    // Written out in full, with the five blanks of the indent and any blanks at the end, as in "
    // Attn: " for an entry that is only the label.
    std::vector<std::string> expected;  // lines 1 to OutputLineCount
    // GoogleTest finds this through the argument's type and prints the case's name in messages,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const LetterCase& c, std::ostream* out) { *out << c.name; }
};

// The vector counts from 0 and the list from 1, so lines[0] goes to list[1]. Entries after the
// last given line keep what the list already held, which is how a paragraph's reached can point
// past its text.
void FillList(TextList& list, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        list[static_cast<int>(i) + 1] = ToText(lines[i]);
    }
}

// Puts the six values at 1 to 6, so the order in the cases, Name to Phone, has to match the
// numbers of AddressField. An empty phone is stored like any other value, and the assembly then
// leaves its line out.
void FillFields(TextList& fields, const std::array<std::string, 6>& values) {
    FillList(fields, std::vector<std::string>(values.begin(), values.end()));
}

// The answers of a whole run, the forms and the block editor replaced by the
// case's answers. Form letter 2 is the one whose labels name the computer.
LetterAnswers AnswersOf(const LetterCase& c) {
    LetterAnswers answers;
    // The closing and the signature belong to the letter only when the run has come this far;
    // stopped at the paragraphs, it would lack its last six lines.
    answers.reached = LetterStage::Delivering;
    // Choice 3 stands for a letter with the plain labels "From:" and "To:", and choice 2 for one
    // with " the computer of" in both. No case here gives a letter number.
    answers.letterChoice = c.qualifier.empty() ? 3 : 2;
    answers.letterDate = ToText(c.date);
    FillList(answers.body.lines, c.body);
    // The count includes empty strings, also at the end: the body of TypedLetterWithoutParagraphs
    // has three lines, and the third comes out as the bare indent.
    answers.body.linesReached = static_cast<int>(c.body.size());
    FillFields(answers.sender, c.sender);
    FillFields(answers.company, c.company);
    answers.attention.entry = ToText(c.attentionEntry);
    answers.attention.erased = c.attentionErased;
    for (std::size_t p = 0; p < c.paragraphs.size(); ++p) {
        FillList(answers.paragraphs[p].lines, c.paragraphs[p].lines);
        // Taken from the case and not from the number of lines, so that lines reached but left
        // empty are tried too.
        answers.paragraphs[p].linesReached = c.paragraphs[p].reached;
    }
    return answers;
}

class LetterAssembly : public ::testing::TestWithParam<LetterCase> {};

TEST_P(LetterAssembly, LaysOutTheWholeLetter) {
    const LetterCase& c = GetParam();

    std::vector<std::string> letter;
    // Converted to UTF-8 so the letter compares directly with the strings of the case and a
    // failure shows readable text.
    for (const Text& line : AssembleLetter(AnswersOf(c))) {
        letter.push_back(ToUtf8(line));
    }
    // Comparing the whole vectors also catches a line too many or too few, which a loop over the
    // expected lines could miss.
    EXPECT_EQ(letter, c.expected);
}

// Line counts can be checked part by part. PlainStatement has 2 for the heading, 5 and 6 for the
// address blocks, 2 for the attention line, 4 for the body with its empty line, 4 + 2 + 0 + 2 for
// the paragraphs and 6 for the closing, which makes 33. Without any paragraph text, the empty line
// after the body stands directly before the empty line that opens the closing. Paragraph strings
// bring four blanks of their own, so with the indent their text starts after nine; the entries of
// Longest have none and start after five.
INSTANTIATE_TEST_SUITE_P(
    Letters, LetterAssembly,
    ::testing::Values(
        // A sender without a phone; an attention entry that is only the label;
        // an empty body line; a paragraph with lines 1 and 3; an empty third
        // paragraph that leaves its place to the fourth.
        LetterCase{"PlainStatement",
                   "July 14, 2026",
                   "",
                   {"Ann Smith", "1 Main St", "Springfield", "IL", "62701", ""},
                   {"Acme Corp", "9 Elm Rd", "Shelbyville", "IL", "62565", "555-0100"},
                   "  Attn............:",
                   false,
                   {"Dear Sir:", "", "I want a refund."},
                   {ParagraphAnswer{
                        {"    My complaint is about the bill.", "", "    the second time."}, 4},
                    ParagraphAnswer{{"    I don't like waiting."}, 2}, ParagraphAnswer{{}, 2},
                    ParagraphAnswer{{"    This is what I want done.  A refund."}, 2}},
                   {"     Complaint Letter Of July 14, 2026",
                    "",
                    "     From:",
                    "     Ann Smith",
                    "     1 Main St",
                    "     Springfield IL, 62701",
                    "",
                    "     To:",
                    "     Acme Corp",
                    "     9 Elm Rd",
                    "     Shelbyville IL, 62565",
                    "     555-0100",
                    "",
                    "     Attn: ",
                    "",
                    "     Dear Sir:",
                    "     ",
                    "     I want a refund.",
                    "",
                    "         My complaint is about the bill.",
                    "",
                    "         the second time.",
                    "",
                    "         I don't like waiting.",
                    "",
                    "         This is what I want done.  A refund.",
                    "",
                    "",
                    "     Sincerely,",
                    "",
                    "",
                    "",
                    "     Ann Smith"}},
        // The qualifier of form letter 2 in both labels; an attention entry
        // erased and left empty; an empty first paragraph, so the second one
        // follows the empty line after the body directly.
        LetterCase{
            "ComputerToComputer",
            "December 25, 2026",
            " the computer of",
            {"Bob Lee", "2 Oak Ave", "Dayton", "OH", "45402", "937-555-0111"},
            {"Big Bank", "PO Box 5", "Wilmington", "DE", "19801", ""},
            "",
            true,
            {"Your computer billed me twice.", "Please have it correct the error."},
            {ParagraphAnswer{{}, 2},
             ParagraphAnswer{{"    I don't like being billed twice.", "    Nor the fee."}, 3},
             ParagraphAnswer{{"    The facts are simple."}, 2}, ParagraphAnswer{{}, 2}},
            {"     Complaint Letter Of December 25, 2026",
             "",
             "     From the computer of:",
             "     Bob Lee",
             "     2 Oak Ave",
             "     Dayton OH, 45402",
             "     937-555-0111",
             "",
             "     To the computer of:",
             "     Big Bank",
             "     PO Box 5",
             "     Wilmington DE, 19801",
             "",
             "     Your computer billed me twice.",
             "     Please have it correct the error.",
             "",
             "         I don't like being billed twice.",
             "         Nor the fee.",
             "",
             "         The facts are simple.",
             "",
             "",
             "     Sincerely,",
             "",
             "",
             "",
             "     Bob Lee"}},
        // An empty date; an attention entry erased and typed again; a typed
        // letter ended with F10 on its last line, which counts one empty line
        // more; no paragraph at all.
        LetterCase{"TypedLetterWithoutParagraphs",
                   "",
                   "",
                   {"Cy Young", "3 Pine Ln", "Boston", "MA", "02101", ""},
                   {"Red Sox", "4 Yawkey Way", "Boston", "MA", "02215", ""},
                   "Mr. Henry",
                   true,
                   {"    Dear Sir,", "    I complain.", ""},
                   {ParagraphAnswer{{}, 2}, ParagraphAnswer{{}, 2}, ParagraphAnswer{{}, 2},
                    ParagraphAnswer{{}, 2}},
                   {"     Complaint Letter Of ",
                    "",
                    "     From:",
                    "     Cy Young",
                    "     3 Pine Ln",
                    "     Boston MA, 02101",
                    "",
                    "     To:",
                    "     Red Sox",
                    "     4 Yawkey Way",
                    "     Boston MA, 02215",
                    "",
                    "     Attn: Mr. Henry",
                    "",
                    "         Dear Sir,",
                    "         I complain.",
                    "     ",
                    "",
                    "",
                    "     Sincerely,",
                    "",
                    "",
                    "",
                    "     Cy Young"}},
        // Everything at its largest: six-line blocks, the attention line, ten
        // body lines and four paragraphs of five lines make 57 lines.
        LetterCase{"Longest",
                   "January 5, 2027",
                   "",
                   {"Dee Dee", "5 Ash Ct", "Reno", "NV", "89501", "775-555-0123"},
                   {"Casino Inc", "6 Strip Blvd", "Las Vegas", "NV", "89109", "702-555-0199"},
                   "  Attn............: Ms. Grey",
                   false,
                   {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "b10"},
                   {ParagraphAnswer{{"a1", "a2", "a3", "a4", "a5"}, 5},
                    ParagraphAnswer{{"c1", "c2", "c3", "c4", "c5"}, 5},
                    ParagraphAnswer{{"d1", "d2", "d3", "d4", "d5"}, 5},
                    ParagraphAnswer{{"e1", "e2", "e3", "e4", "e5"}, 5}},
                   {"     Complaint Letter Of January 5, 2027",
                    "",
                    "     From:",
                    "     Dee Dee",
                    "     5 Ash Ct",
                    "     Reno NV, 89501",
                    "     775-555-0123",
                    "",
                    "     To:",
                    "     Casino Inc",
                    "     6 Strip Blvd",
                    "     Las Vegas NV, 89109",
                    "     702-555-0199",
                    "",
                    "     Attn: Ms. Grey",
                    "",
                    "     b1",
                    "     b2",
                    "     b3",
                    "     b4",
                    "     b5",
                    "     b6",
                    "     b7",
                    "     b8",
                    "     b9",
                    "     b10",
                    "",
                    "     a1",
                    "     a2",
                    "     a3",
                    "     a4",
                    "     a5",
                    "",
                    "     c1",
                    "     c2",
                    "     c3",
                    "     c4",
                    "     c5",
                    "",
                    "     d1",
                    "     d2",
                    "     d3",
                    "     d4",
                    "     d5",
                    "",
                    "     e1",
                    "     e2",
                    "     e3",
                    "     e4",
                    "     e5",
                    "",
                    "",
                    "     Sincerely,",
                    "",
                    "",
                    "",
                    "     Dee Dee"}}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
