// A stop that comes while the user types costs no typed character: the letter
// rescued holds the field or the line being typed as it stands at that key.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/stop_request.h"
#include "support/letter_script.h"
#include "workflow/letter_rescue.h"
#include "workflow/letter_workflow.h"

namespace vexaline {
namespace {

using Lines = std::vector<std::string>;

// The letter so far of the standard run, stopped in a step after the keys.
Lines RescuedAfter(const std::string& step, const std::string& keys,
                   const std::string& senderKey = "1") {
    testing::TestConsole t;
    t.files.dataFiles["LETTERS"] = testing::LettersFile(testing::SampleLetters());
    t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
    std::vector<testing::RunStep> run = testing::StandardRun();
    testing::SetKeys(run, "sender menu",
                     [senderKey](testing::ScriptedKeyboard& k) { k.Type(senderKey); });
    testing::SetKeys(run, step, [keys](testing::ScriptedKeyboard& k) {
        k.Play(keys);
        k.Stop(SIGTERM);
    });
    testing::ScriptRun(t.keyboard, run);
    LetterState state;
    EXPECT_THROW(RunLetterWorkflow(t.console, state), StopRequest);
    std::optional<std::string> bytes = LetterSoFarBytes(state);
    Lines lines;
    for (std::size_t at = 0; bytes && at < bytes->size();) {
        std::size_t end = bytes->find("\r\n", at);
        lines.push_back(bytes->substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

Lines Slice(const Lines& lines, std::size_t from, std::size_t count) {
    if (from >= lines.size()) {
        return {};
    }
    return Lines(lines.begin() + static_cast<long>(from),
                 lines.begin() + static_cast<long>(std::min(lines.size(), from + count)));
}

struct FieldStopCase {
    const char* name;
    std::string senderKey;  // Ann Smith (1) or the form left empty (3)
    std::string keys;       // typed into the sender's Name field before the stop
    Lines block;            // the sender's block in the letter rescued
};

// The sender's block stands right after the heading.
TEST(StopKeepsTyping, TheFieldBeingTypedIsInTheLetterAsItStands) {
    const Lines rest = {"     1 Main St", "     Springfield IL, 62701", ""};
    auto annSmith = [&rest](const std::string& name) {
        Lines block = {"     From:", "     " + name};
        block.insert(block.end(), rest.begin(), rest.end());
        return block;
    };
    for (const FieldStopCase& c : {
             FieldStopCase{"overwrite", "3", "Acme", {"     From:", "     Acme", "      , ", ""}},
             FieldStopCase{"insert before the old text", "1", "<Ins>Big ",
                           annSmith("Big Ann Smith")},
             FieldStopCase{"trailing blanks go", "1", "<End>  ", annSmith("Ann Smith")},
             FieldStopCase{"deleted to nothing",
                           "1",
                           "<Del><Del><Del><Del><Del><Del><Del><Del><Del>",
                           {"     From:", "     1 Main St", "     Springfield IL, 62701", ""}},
             FieldStopCase{"no key yet", "1", "", annSmith("Ann Smith")},
             // A paste is typing too: the stop right after it finds it in place.
             FieldStopCase{"a paste at the cursor", "1", "<End> <paste:Jr.>",
                           annSmith("Ann Smith Jr.")},
             FieldStopCase{"a paste over the fields below",
                           "3",
                           "<paste:Zed Zane\n7 Fir St\nTroy>",
                           {"     From:", "     Zed Zane", "     7 Fir St", "     Troy , ", ""}},
         }) {
        Lines letter = RescuedAfter("sender form", c.keys, c.senderKey);
        EXPECT_EQ(Slice(letter, 2, c.block.size()), c.block) << c.name;
    }
}

struct BlockStopCase {
    const char* name;
    std::string keys;  // typed into paragraph 3 before the stop
    Lines paragraph;   // its lines in the letter rescued, and the empty line after them
};

// Heading, two blocks, the attention line, the body and paragraphs 1 and 2
// take the letter's first 21 lines.
TEST(StopKeepsTyping, TheLineBeingTypedIsInTheLetterCountedAsFarAsTheUserWent) {
    const std::string lead = "         The facts are ";
    for (const BlockStopCase& c : {
             BlockStopCase{"in the first line", "late", {lead + "late", ""}},
             BlockStopCase{"in the third line",
                           "one<Enter>two<Enter>thr",
                           {lead + "one", "         two", "         thr", ""}},
             // Lines 3 and 4 were reached and left empty: they leave no trace.
             BlockStopCase{"back up after going down",
                           "a<Down><Down><Down><Up><Up>b",
                           {lead + "a", "         b", ""}},
             BlockStopCase{"the lead text untouched", "", {"         The facts are", ""}},
             // The lines a paste filled are counted at once, and stay counted
             // once the user goes up again.
             BlockStopCase{"a paste over three lines, then up",
                           "<paste:late.\nAgain.\nAnd again.><Up><Up>",
                           {lead + "late.", "         Again.", "         And again.", ""}},
         }) {
        Lines letter = RescuedAfter("paragraph 3", c.keys);
        EXPECT_EQ(Slice(letter, 21, letter.size()), c.paragraph) << c.name;
        EXPECT_EQ(letter.at(19), "         I don't like waiting.") << c.name;
    }
}

}  // namespace
}  // namespace vexaline
