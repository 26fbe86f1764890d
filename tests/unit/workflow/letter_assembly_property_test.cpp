// The letter made from generated answers: the same answers always give the
// same bytes, no letter has more than 57 lines, every value given stands where
// the layout puts it, and the letter so far is the letter without its closing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "widgets/address_form.h"
#include "workflow/letter_assembly.h"
#include "workflow/letter_bytes.h"
#include "workflow/letter_number.h"

namespace vexaline {
namespace {

// The sum of the largest parts: 2 for the heading, 6 for each address block, 2 for the attention
// line, 10 body lines with 1 empty line after them, 4 paragraphs of 5 lines and 1 empty line each,
// and 6 for the closing, so 2 + 12 + 2 + 11 + 24 + 6 = 57.
constexpr int kMostLetterLines = 57;
// One empty line, "Sincerely,", three empty lines and the signature.
constexpr int kClosingLines = 6;

// The random values come one after another from random_, so a seed repeats its answers only while
// the draws keep their order; a draw added in the middle changes those after it.
class AnswerGenerator {
  public:
    explicit AnswerGenerator(unsigned seed) : random_(seed) {}

    LetterAnswers Complete() {
        LetterAnswers answers;
        answers.reached = LetterStage::Delivering;
        answers.letterChosen = true;
        answers.letterChoice = Between(0, 3);
        int bodyLines = Between(0, kLetterBodyLines);
        for (int line = 1; line <= bodyLines; ++line) {
            answers.body.lines[line] = Chance(5) ? Text() : Value(70);
        }
        answers.body.linesReached = bodyLines;
        if (answers.letterChoice == 1 && Chance(2)) {
            answers.letterNumber = Value(2);
        }
        answers.dateField = Value(10);
        // An empty Text still counts as a date given, so ExpectLayout can dereference letterDate
        // for every seed.
        answers.letterDate = Chance(4) ? Text() : Value(18);
        answers.senderChosen = true;
        FillAddress(answers.sender);
        FillAddress(answers.company);
        // The bare label is 19 characters long. With a blank and a name it reaches at most 20 + 26
        // = 46, the same bound as an entry typed anew after erasing.
        switch (Between(0, 3)) {
            case 0:
                answers.attention = {U"  Attn............:", false};
                break;
            case 1:
                answers.attention = {U"  Attn............: " + Value(26), false};
                break;
            case 2:
                answers.attention = {Text(), true};
                break;
            default:
                answers.attention = {Value(46), true};
                break;
        }
        for (LineBlock& paragraph : answers.paragraphs) {
            paragraph.linesReached = Between(0, kParagraphLines);
            for (int line = 1; line <= paragraph.linesReached; ++line) {
                // With one line in three empty, gaps inside a paragraph, empty lines at its end
                // and wholly empty paragraphs can all come up.
                paragraph.lines[line] = Chance(3) ? Text() : Value(70);
            }
        }
        return answers;
    }

  private:
    // Both ends are included, which is why Value subtracts 1 from the size when it draws an index.
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool Chance(int oneIn) { return Between(1, oneIn) == 1; }

    // A value of 1 to most characters: letters, digits, blanks, and some that
    // UTF-8 writes in more than one byte.
    Text Value(int most) {
        // The U prefix gives one element per character, so a random index cannot cut a multi-byte
        // character apart.
        static const Text kCharacters = U"abcxyzABC 0123456789.,-üßé€中";
        Text value;
        // The length starts at 1, so Value never returns an empty Text; callers that want one
        // choose Text() themselves.
        int length = Between(1, most);
        for (int i = 0; i < length; ++i) {
            value += kCharacters[static_cast<std::size_t>(
                Between(0, static_cast<int>(kCharacters.size()) - 1))];
        }
        return value;
    }

    // Name to Zip filled, as the form demands; the phone now and then empty.
    void FillAddress(TextList& fields) {
        for (int field = AddressField::Name; field <= AddressField::Zip; ++field) {
            fields[field] = Value(31);
        }
        fields[AddressField::Phone] = Chance(3) ? Text() : Value(31);
    }

    std::mt19937 random_;
};

// Reads the letter from its top, line by line, as the layout lays it out.
class LetterReader {
  public:
    explicit LetterReader(const std::vector<Text>& letter) : letter_(letter) {}

    // The ASSERT leaves only this method, not its caller, so reading past the end reports each
    // further line as missing. A line that differs is still counted as read, which keeps the later
    // lines at their own places.
    void Expect(const Text& line, const std::string& what) {
        ASSERT_LT(at_, letter_.size()) << "the letter ends before " << what;
        EXPECT_EQ(ToUtf8(letter_[at_]), ToUtf8(line)) << what << " on line " << at_ + 1;
        ++at_;
    }
    // An empty text here still expects the indent, a line of blanks only, whereas ExpectEmpty
    // expects a line with no characters at all.
    void ExpectText(const Text& text, const std::string& what) { Expect(kIndent + text, what); }
    void ExpectEmpty(const std::string& what) { Expect(Text(), what); }
    int Line() const { return static_cast<int>(at_); }  // the lines read so far
    void SkipTo(int lines) { at_ = static_cast<std::size_t>(lines); }
    bool AtEnd() const { return at_ == letter_.size(); }

  private:
    // A reference, not a copy: the letter has to outlive the reader.
    const std::vector<Text>& letter_;
    std::size_t at_ = 0;
};

void ExpectAddressBlock(LetterReader& reader, const TextList& fields, const Text& label) {
    reader.ExpectText(label + U":", "the label");
    reader.ExpectText(fields[AddressField::Name], "the name");
    reader.ExpectText(fields[AddressField::Street], "the street");
    reader.ExpectText(fields[AddressField::City] + U" " + fields[AddressField::State] + U", " +
                          fields[AddressField::Zip],
                      "the city line");
    if (!fields[AddressField::Phone].empty()) {
        reader.ExpectText(fields[AddressField::Phone], "the phone");
    }
    reader.ExpectEmpty("the line after the block");
}

void ExpectLayout(const LetterAnswers& answers, const std::vector<Text>& letter) {
    LetterReader reader(letter);
    reader.ExpectText(U"Complaint Letter Of " + *answers.letterDate, "the heading");
    reader.ExpectEmpty("the line after the heading");
    const Text qualifier = answers.letterChoice == 2 ? Text(U" the computer of") : Text();
    ExpectAddressBlock(reader, answers.sender, U"From" + qualifier);
    ExpectAddressBlock(reader, answers.company, U"To" + qualifier);
    const Attention& attention = answers.attention;
    if (!attention.entry.empty()) {
        // An entry that was not erased still carries its label, 19 characters and a blank, so the
        // name starts at index 20; "  Attn............: Ms. Grey" gives "Ms. Grey".
        Text name = attention.erased              ? attention.entry
                    : attention.entry.size() > 20 ? attention.entry.substr(20)
                                                  : Text();
        reader.ExpectText(U"Attn: " + name, "the attention line");
        reader.ExpectEmpty("the line after the attention line");
    }
    for (int line = 1; line <= answers.body.linesReached; ++line) {
        Text text = answers.body.lines[line];
        if (line == kNumberLine && answers.letterNumber) {
            text = NumberedLine(text, *answers.letterNumber);
        }
        reader.ExpectText(text, "body line " + std::to_string(line));
    }
    reader.ExpectEmpty("the line after the body");
    // Each paragraph's lines at their own numbers after the running line.
    int runningLine = reader.Line();
    for (std::size_t p = 0; p < answers.paragraphs.size(); ++p) {
        const LineBlock& paragraph = answers.paragraphs[p];
        int lastWritten = 0;  // empty lines after it leave no trace
        for (int line = 1; line <= paragraph.linesReached; ++line) {
            lastWritten = paragraph.lines[line].empty() ? lastWritten : line;
        }
        for (int line = 1; line <= lastWritten; ++line) {
            reader.SkipTo(runningLine + line - 1);
            // A gap inside a paragraph is a line without the indent, unlike an empty body line.
            reader.Expect(paragraph.lines[line].empty() ? Text() : kIndent + paragraph.lines[line],
                          "paragraph " + std::to_string(p + 1) + " line " + std::to_string(line));
        }
        runningLine = lastWritten > 0 ? runningLine + lastWritten + 1 : runningLine;
    }
    reader.SkipTo(runningLine);
    reader.ExpectEmpty("the first line after the paragraphs");
    reader.ExpectText(U"Sincerely,", "the closing");
    for (int i = 0; i < 3; ++i) {
        reader.ExpectEmpty("the lines before the signature");
    }
    reader.ExpectText(answers.sender[AddressField::Name], "the signature");
    EXPECT_TRUE(reader.AtEnd()) << "lines after the signature";
}

TEST(LetterAssemblyProperties, HoldForGeneratedAnswers) {
    for (unsigned seed = 1; seed <= 500; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        AnswerGenerator generate(seed);
        const LetterAnswers answers = generate.Complete();
        const std::vector<Text> letter = AssembleLetter(answers);

        const LetterAnswers copy = answers;
        // Equal answers in another object, and then the same object a second time, must give the
        // same bytes.
        EXPECT_EQ(LetterFileBytes(AssembleLetter(copy)), LetterFileBytes(letter));
        EXPECT_EQ(LetterFileBytes(AssembleLetter(answers)), LetterFileBytes(letter));
        ASSERT_LE(static_cast<int>(letter.size()), kMostLetterLines);
        for (const Text& line : letter) {
            EXPECT_TRUE(line.empty() || line.starts_with(kIndent)) << ToUtf8(line);
        }
        ExpectLayout(answers, letter);

        // Stopped in the paragraphs, the same answers give the letter without
        // its last six lines.
        LetterAnswers soFar = answers;
        soFar.reached = LetterStage::Paragraphs;
        // The shortest generated letter has 2 + 5 + 5 + 1 + 6 = 19 lines, so there are six to take
        // off.
        std::vector<Text> withoutClosing(letter.begin(), letter.end() - kClosingLines);
        EXPECT_EQ(LetterFileBytes(AssembleLetter(soFar)), LetterFileBytes(withoutClosing));
        // HasFailure also sees failures reported inside ExpectLayout and the reader.
        if (HasFailure()) {
            return;  // one seed's report is enough
        }
    }
}

// Everything at its largest: 57 lines, the most a letter can have.
TEST(LetterAssemblyProperties, TheLongestLetterHas57Lines) {
    // The seed supplies only what does not change the line count; whatever does is overwritten
    // below.
    AnswerGenerator generate(7);
    LetterAnswers answers = generate.Complete();
    answers.attention = {U"Ms. Grey", true};
    answers.body.linesReached = kLetterBodyLines;
    for (int line = 1; line <= kLetterBodyLines; ++line) {
        answers.body.lines[line] = U"b";
    }
    answers.sender[AddressField::Phone] = U"1";
    answers.company[AddressField::Phone] = U"2";
    for (LineBlock& paragraph : answers.paragraphs) {
        paragraph.linesReached = kParagraphLines;
        for (int line = 1; line <= kParagraphLines; ++line) {
            // The text must not be empty, because empty lines at a paragraph's end would not
            // count.
            paragraph.lines[line] = U"p";
        }
    }
    EXPECT_EQ(AssembleLetter(answers).size(), 57U);
}

}  // namespace
}  // namespace vexaline
