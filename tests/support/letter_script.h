// A whole letter run for tests: the data files, and the keys of every screen
// as named steps that a test can replace or stop at.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/test_platform.h"
#include "workflow/letter_state.h"

namespace vexaline::testing {

// A data file in the selection format: the lines joined with CR LF.
std::string SelectionFileText(const std::vector<std::string>& lines);

// LETTERS with the given form letters (title and lines each).
struct FormLetter {
    std::string title;
    std::vector<std::string> lines;
};
std::string LettersFile(const std::vector<FormLetter>& letters);

// The three form letters of the sample data, letter 1's third line chosen.
std::vector<FormLetter> SampleLetters(const std::string& numberLine = "This is letter 1 of 2.");

// FROM_WHO with Ann Smith (no phone) and Bob Lee (with a phone).
std::string SendersFile();

struct RunStep {
    std::string name;
    std::function<void(ScriptedKeyboard&)> keys;
};

// Letter 3, sender Ann Smith, the company Acme Corp typed in, the attention
// label left as it is, one line in each paragraph, delivered to SMITH.VXN.
// The steps, in order: "first destination", "info page", "letter menu",
// "letter keys" (the number, or the typed letter), "number pause", "after letter", "date", "date
// pause", "sender menu", "sender wait", "sender form", "company form", "attention", "attention
// pause", "paragraph 1" to "paragraph 4", "delivery".
std::vector<RunStep> StandardRun();

// Replaces the keys of a named step (throws when there is no such step).
void SetKeys(std::vector<RunStep>& run, const std::string& name,
             std::function<void(ScriptedKeyboard&)> keys);

// Scripts the steps; with stopAt, a stop request (SIGTERM) takes the place of
// that step and everything after it.
void ScriptRun(ScriptedKeyboard& keyboard, const std::vector<RunStep>& run,
               const std::optional<std::string>& stopAt = std::nullopt);

// The letter as assembled: lines 1 to OutputLineCount, as UTF-8.
std::vector<std::string> LetterLines(const LetterState& state);

}  // namespace vexaline::testing
