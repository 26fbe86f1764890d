/*
 * Builds the data file texts of a letter run and queues its keys as a list of named steps. A test
 * takes the list from StandardRun, may swap a step's keys with SetKeys, and passes it to
 * ScriptRun, which calls the steps in list order on one keyboard. The step functions only queue
 * input, so the whole script exists before the program reads its first key. Steps are found by
 * name, so a renamed step breaks the tests that mention it.
 */
#include "support/letter_script.h"

#include <csignal>
#include <stdexcept>

namespace vexaline::testing {

std::string SelectionFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The file opens with "0, count" and the titles, then holds one record per letter: "number, line
// count" and that many quoted lines. The sample letters give "0, 3", three titles, then "1, 3"
// with three lines, "2, 2" with two and "3, 1" with one. Quotes inside a line are not escaped.
std::string LettersFile(const std::vector<FormLetter>& letters) {
    std::vector<std::string> lines{"0, " + std::to_string(letters.size())};
    for (const FormLetter& letter : letters) {
        lines.push_back(letter.title);
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        lines.push_back(std::to_string(i + 1) + ", " + std::to_string(letters[i].lines.size()));
        for (const std::string& line : letters[i].lines) {
            lines.push_back("\"" + line + "\"");
        }
    }
    return SelectionFileText(lines);
}

std::vector<FormLetter> SampleLetters(const std::string& numberLine) {
    return {
        {"Plain Statement", {"Dear Sir or Madam:", "", numberLine}},
        {"Computer to Computer", {"To the computer in charge:", "Please correct my account."}},
        {"To The Big Shots", {"To the president of the company:"}},
    };
}

// Same layout as LettersFile, written out by hand: the counts in "1, 5" and "2, 6" must match the
// quoted lines that follow them, so adding a line means raising its count.
std::string SendersFile() {
    return SelectionFileText({"0, 2", "Ann Smith", "Bob Lee", "1, 5", "\"Ann Smith\"",
                              "\"1 Main St\"", "\"Springfield\"", "\"IL\"", "\"62701\"", "2, 6",
                              "\"Bob Lee\"", "\"2 Oak Ave\"", "\"Dayton\"", "\"OH\"", "\"45402\"",
                              "\"937-555-0111\""});
}

namespace {

// A pause of the run lets this much idle time pass before the next key.
constexpr double kPauseOver = 2.0;

// Keeps a step in the list that queues nothing, so that its name can still be given to SetKeys or
// used as a stopping point.
void NoKeys(ScriptedKeyboard&) {}
void AnyKey(ScriptedKeyboard& keyboard) {
    keyboard.Key(' ');
}
void LetPauseRunOut(ScriptedKeyboard& keyboard) {
    keyboard.Idle(kPauseOver);
}

}  // namespace

// The order is the contract: keys are not tied to a screen, so one key too many or too few in a
// step shifts the input of the steps after it.
std::vector<RunStep> StandardRun() {
    return {
        {"first destination", [](ScriptedKeyboard& k) { k.Type("smith").Key(Key::Enter); }},
        {"info page", AnyKey},
        {"letter menu", [](ScriptedKeyboard& k) { k.Type("3"); }},
        {"letter keys", NoKeys},
        {"number pause", NoKeys},
        {"after letter", AnyKey},
        {"date", [](ScriptedKeyboard& k) { k.Key(Key::Enter); }},
        {"date pause", LetPauseRunOut},
        {"sender menu", [](ScriptedKeyboard& k) { k.Type("1"); }},
        {"sender wait", AnyKey},
        {"sender form", [](ScriptedKeyboard& k) { k.Key(Key::F10); }},
        {"company form",
         [](ScriptedKeyboard& k) {
             k.Type("Acme Corp").Key(Key::Enter).Type("9 Elm Rd").Key(Key::Enter);
             k.Type("Shelbyville").Key(Key::Enter).Type("IL").Key(Key::Enter);
             k.Type("62565").Key(Key::Enter).Type("555-0100").Key(Key::F10);
         }},
        {"attention", [](ScriptedKeyboard& k) { k.Key(Key::Enter); }},
        {"attention pause", LetPauseRunOut},
        {"paragraph 1", [](ScriptedKeyboard& k) { k.Type("the bill.").Key(Key::F10); }},
        {"paragraph 2", [](ScriptedKeyboard& k) { k.Type("waiting.").Key(Key::F10); }},
        {"paragraph 3", [](ScriptedKeyboard& k) { k.Type("these.").Key(Key::F10); }},
        {"paragraph 4", [](ScriptedKeyboard& k) { k.Type("A refund.").Key(Key::F10); }},
        {"delivery", [](ScriptedKeyboard& k) { k.Key(' ').Type("end").Key(Key::Enter); }},
    };
}

namespace {

// Returns a reference into the caller's vector, valid only until that vector reallocates; with
// duplicate names the first one wins.
RunStep& Find(std::vector<RunStep>& run, const std::string& name) {
    for (RunStep& step : run) {
        if (step.name == name) {
            return step;
        }
    }
    throw std::invalid_argument("no run step named " + name);
}

}  // namespace

void SetKeys(std::vector<RunStep>& run, const std::string& name,
             std::function<void(ScriptedKeyboard&)> keys) {
    Find(run, name).keys = std::move(keys);
}

void ScriptRun(ScriptedKeyboard& keyboard, const std::vector<RunStep>& run,
               const std::optional<std::string>& stopAt) {
    for (const RunStep& step : run) {
        // Tested before the step's keys are queued, so the named step contributes nothing but the
        // stop.
        if (stopAt && step.name == *stopAt) {
            keyboard.Stop(SIGTERM);
            return;
        }
        step.keys(keyboard);
    }
    // Reached with a name only when no step matched; by then the keys of the whole run are already
    // queued.
    if (stopAt) {
        throw std::invalid_argument("no run step named " + *stopAt);
    }
}

std::vector<std::string> LetterLines(const LetterState& state) {
    std::vector<std::string> lines;
    // Output lines count from 1, so a count of 0 gives an empty list.
    for (int line = 1; line <= state.outputLineCount; ++line) {
        lines.push_back(ToUtf8(state.letterOutput[line]));
    }
    return lines;
}

}  // namespace vexaline::testing
