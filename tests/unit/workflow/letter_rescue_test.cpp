// The letter so far after a stop at each stage of a whole run: what is kept,
// in the letter file's own format, and when nothing is.
#include "workflow/letter_rescue.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

#include "platform/stop_request.h"
#include "support/case_name.h"
#include "support/letter_script.h"
#include "workflow/letter_workflow.h"

namespace vexaline {
namespace {

using testing::RunStep;
using testing::ScriptedKeyboard;
using Lines = std::vector<std::string>;
using Keys = std::function<void(ScriptedKeyboard&)>;

// The lines of the standard run's letter, by part.
const Lines kHeading = {"     Complaint Letter Of July 14, 2026", ""};
// Each block of the letter carries its own closing empty line, so blocks can be joined in any
// selection without adding separators.
const Lines kSender = {"     From:", "     Ann Smith", "     1 Main St",
                       "     Springfield IL, 62701", ""};
const Lines kCompany = {"     To:",      "     Acme Corp",
                        "     9 Elm Rd", "     Shelbyville IL, 62565",
                        "     555-0100", ""};
// The standard run leaves the attention name empty, so the label stands bare, with the blank after
// its colon kept.
const Lines kAttention = {"     Attn: ", ""};
const Lines kBody = {"     To the president of the company:", ""};
// The paragraphs come in two halves so that a stop in paragraph 3 can expect the first two whole
// and spell out the rest itself.
const Lines kParagraphs12 = {"         My complaint is about the bill.", "",
                             "         I don't like waiting.", ""};
const Lines kParagraphs34 = {"         The facts are these.", "",
                             "         This is what I want done.  A refund.", ""};
// The leading empty line adds to the one that ends kParagraphs34, which gives two empty lines
// before "Sincerely,". Nothing follows the signature.
const Lines kClosing = {"", "     Sincerely,", "", "", "", "     Ann Smith"};

// Puts the parts one after the other in the order given and adds nothing between them. The order
// of the arguments is therefore the order expected in the letter.
Lines Join(std::initializer_list<Lines> parts) {
    Lines joined;
    for (const Lines& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Bytes in the letter file's format back to lines; every line ends in CR LF.
Lines LinesOf(const std::string& bytes) {
    // For "a", CR LF, CR LF the first round takes "a" and moves start to 3, the second takes an
    // empty line and moves start to 5, the size, which ends the loop. Empty input gives no lines.
    Lines lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // A missing last line end is reported without leaving the loop: the rest is still
            // taken as a line, so the comparison in the test can show it. start then lies past the
            // size and the loop ends.
            ADD_FAILURE() << "the last line has no CR LF";
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        // The search above looks for the pair only, so a CR or LF standing alone would end up
        // inside a line. This check makes it a failure of its own.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone line end in " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// Scripts the given keys first and the SIGTERM behind them, so the stop finds the keys already
// typed but the step not finished.
void Then(const Keys& keys, ScriptedKeyboard& k) {
    keys(k);
    k.Stop(SIGTERM);
}

// One run and the letter expected from it. The run is the standard one, with changedSteps
// replacing the keys of the steps named there and stopStep cut short by the stop.
struct RescueCase {
    const char* name;
    std::vector<std::pair<std::string, Keys>> changedSteps;
    std::string stopStep;  // the step whose keys end in the stop
    Keys keysBeforeStop;
    std::optional<Lines> letter;   // nothing: nothing to save
    // Empty by default, which means that no write fails; only a case about a failed delivery needs
    // to name a file.
    std::string failingFile = {};  // a letter file whose writing fails
    friend void PrintTo(const RescueCase& c, std::ostream* out) { *out << c.name; }
};

// For cases where the stop comes as soon as the step waits for its first key.
void NoKeys(ScriptedKeyboard&) {}

class LetterRescue : public ::testing::TestWithParam<RescueCase> {};

// Plays the run up to the stop, then builds the letter from nothing but the state that the
// interrupted run left behind.
TEST_P(LetterRescue, KeepsTheLetterAsItStandsAtTheStop) {
    const RescueCase& c = GetParam();
    testing::TestConsole t;
    t.files.dataFiles["LETTERS"] = testing::LettersFile(testing::SampleLetters());
    t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
    // Without this check, cases that name no file would register a failure under the empty name.
    if (!c.failingFile.empty()) {
        t.files.writeFailures.emplace(c.failingFile, PlatformError("Disk full", c.failingFile));
    }
    std::vector<RunStep> run = testing::StandardRun();
    for (const auto& [step, keys] : c.changedSteps) {
        testing::SetKeys(run, step, keys);
    }
    // A copy of its own for the lambda, which captures it by value and hands it to Then when the
    // script is built.
    Keys beforeStop = c.keysBeforeStop;
    testing::SetKeys(run, c.stopStep, [beforeStop](ScriptedKeyboard& k) { Then(beforeStop, k); });
    testing::ScriptRun(t.keyboard, run);
    // Declared outside the call, so what the run has gathered outlives the exception that ends it.
    LetterState state;

    // The stop must leave the workflow as an exception. A run that ended normally would fail here.
    EXPECT_THROW(RunLetterWorkflow(t.console, state), StopRequest);
    std::optional<std::string> bytes = LetterSoFarBytes(state);

    // Both must hold a letter or both must hold none. This has to be an ASSERT: the comparison
    // below dereferences c.letter after testing only bytes.
    ASSERT_EQ(bytes.has_value(), c.letter.has_value()) << (bytes ? *bytes : "nothing saved");
    if (bytes) {
        EXPECT_EQ(LinesOf(*bytes), *c.letter);
    }
}

// There is no Enter, so the name is still being typed when the stop comes.
const Keys kTypeSmith = [](ScriptedKeyboard& k) { k.Type("smith"); };

// The cases follow the order of the run, and the expected letter grows with it: at the date there
// are only heading and body, at the company's form the sender's block has joined them, and the
// closing appears only when every paragraph is done. Typing 13 over the standard 07-14-2026 leaves
// 13-14-2026. In the half-typed sender's form the city line is the five-blank margin, an empty
// city, a blank, an empty state, a comma, a blank and an empty Zip. At delivery a written file
// leaves nothing to save, while a failed write keeps the whole letter.
INSTANTIATE_TEST_SUITE_P(
    Stages, LetterRescue,
    ::testing::Values(
        RescueCase{"TypingTheFirstDestination", {}, "first destination", kTypeSmith, std::nullopt},
        RescueCase{"AtTheLetterMenu", {}, "letter menu", NoKeys, std::nullopt},
        RescueCase{"TypingTheLetter",
                   {{"letter menu", [](ScriptedKeyboard& k) { k.Type("4"); }}},
                   "letter keys",
                   [](ScriptedKeyboard& k) { k.Type("Sir,").Key(Key::Enter).Type("You bil"); },
                   Lines{"         Dear Sir,", "         You bil", ""}},
        RescueCase{"TypingTheNumberOfLetter1",
                   {{"letter menu", [](ScriptedKeyboard& k) { k.Type("1"); }}},
                   "letter keys",
                   [](ScriptedKeyboard& k) { k.Type("7"); },
                   Lines{"     Dear Sir or Madam:", "     ", "     This is letter 7 of 2.", ""}},
        RescueCase{"AtTheDate", {}, "date", NoKeys, Join({kHeading, kBody})},
        RescueCase{"TypingTheDate",
                   {},
                   "date",
                   [](ScriptedKeyboard& k) { k.Type("03-15-2027"); },
                   Join({{"     Complaint Letter Of March 15, 2027", ""}, kBody})},
        // A date that cannot be spelled out yet is kept as it stands in the field.
        RescueCase{"TypingAMonthThatIsNoMonth",
                   {},
                   "date",
                   [](ScriptedKeyboard& k) { k.Type("13"); },
                   Join({{"     Complaint Letter Of 13-14-2026", ""}, kBody})},
        RescueCase{"AtTheSenderMenu", {}, "sender menu", NoKeys, Join({kHeading, kBody})},
        // The city line is built as the finished letter builds it, empty parts and all.
        RescueCase{"TwoFieldsOfTheSendersFormTyped",
                   {{"sender menu", [](ScriptedKeyboard& k) { k.Type("3"); }}},
                   "sender form",
                   [](ScriptedKeyboard& k) { k.Type("Zoe Park").Key(Key::Enter).Type("5 Pine"); },
                   Join({kHeading,
                         {"     From:", "     Zoe Park", "     5 Pine", "      , ", ""},
                         kBody})},
        RescueCase{"CompanysFormNotYetTouched",
                   {},
                   "company form",
                   NoKeys,
                   Join({kHeading, kSender, kBody})},
        RescueCase{"TypingTheAttentionName",
                   {},
                   "attention",
                   [](ScriptedKeyboard& k) { k.Type("Mr Big"); },
                   Join({kHeading, kSender, kCompany, {"     Attn: Mr Big", ""}, kBody})},
        RescueCase{"InTheAttentionPause",
                   {},
                   "attention pause",
                   NoKeys,
                   Join({kHeading, kSender, kCompany, kAttention, kBody})},
        RescueCase{"InTheThirdParagraph",
                   {},
                   "paragraph 3",
                   [](ScriptedKeyboard& k) { k.Type("these:").Key(Key::Enter).Type("Two bil"); },
                   Join({kHeading,
                         kSender,
                         kCompany,
                         kAttention,
                         kBody,
                         kParagraphs12,
                         {"         The facts are these:", "         Two bil", ""}})},
        RescueCase{"AfterTheLetterWentToAFile", {}, "delivery", NoKeys, std::nullopt},
        RescueCase{"AfterTheFileCouldNotBeWritten",
                   {},
                   "delivery",
                   NoKeys,
                   Join({kHeading, kSender, kCompany, kAttention, kBody, kParagraphs12,
                         kParagraphs34, kClosing}),
                   "SMITH.VXN"}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
