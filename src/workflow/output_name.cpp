// The destination prompt: "Create A New Letter File", an eight-column field,
// and the rules that turn the entry into a file path or a device word.
#include "workflow/output_name.h"

#include "widgets/edit_field.h"
#include "widgets/palette.h"

namespace vexaline {
namespace {

constexpr const char* kPromptTitle = "Create A New Letter File";
constexpr int kPromptTitleColumn = 28;
constexpr const char* kPromptHint = "(filename only)";
constexpr int kPromptHintColumn = 32;
constexpr int kFieldFirstColumn = 36;
constexpr int kFieldLastColumn = 43;
constexpr int kFieldRowOffset = 2;

constexpr const char* kDirectoryVariable = "DF";
constexpr char kSeparator = '/';
constexpr const char* kLetterExtension = ".VXN";
constexpr const char* kDeviceWords[] = {kScreenDestination, kPrinterDestination, kEndDestination};

// Cuts the entry before the first of character, if it holds one; true when it did.
bool CutBefore(Text& entry, char32_t character) {
    std::size_t position = entry.find(character);
    if (position == Text::npos) {
        return false;
    }
    entry.erase(position);
    return true;
}

// Applies the entry rules in their order; true when none applied. A name that
// begins with a digit is emptied; one with a blank, a dot or a "/" is cut
// before it, so a letter file never lands outside the letter directory.
bool CheckEntry(Text& entry) {
    if (entry.empty()) {
        return false;
    }
    if (entry.front() >= U'0' && entry.front() <= U'9') {
        entry.clear();
        return false;
    }
    bool cut = CutBefore(entry, U' ');
    cut = CutBefore(entry, U'.') || cut;
    cut = CutBefore(entry, kSeparator) || cut;
    return !cut;
}

}  // namespace

std::string OutputDirectory(const Environment& environment) {
    std::string directory = environment.Variable(kDirectoryVariable);
    if (!directory.empty() && directory.back() != kSeparator) {
        directory += kSeparator;
    }
    return directory;
}

namespace {

std::optional<std::string> AskDestination(Console& console, bool mayRevise) {
    TextScreen& screen = console.screen;
    std::string directory = OutputDirectory(console.environment);
    int row = screen.CursorRow();
    screen.MoveCursor(row, kPromptTitleColumn);
    screen.Write(kPromptTitle);
    screen.MoveCursor(row + 1, kPromptHintColumn);
    screen.Write(kPromptHint);

    Text entry(kFieldLastColumn - kFieldFirstColumn + 1, U' ');
    for (;;) {
        screen.MoveCursor(row + kFieldRowOffset, kFieldFirstColumn);
        screen.SetColour(palette::kField);
        KeyCode endKey = EditField(console, entry, kFieldFirstColumn, kFieldLastColumn);
        if (endKey == Key::PgUp && mayRevise) {
            return std::nullopt;
        }
        // Every rule is applied even after Esc or an arrow, so the entry shown
        // again is the corrected one; only Enter on a clean entry ends the prompt.
        bool valid = CheckEntry(entry);
        if (endKey == Key::Enter && valid) {
            break;
        }
    }

    std::string name = ToUtf8(ToUpper(entry));
    for (const char* word : kDeviceWords) {
        if (name == word) {
            return name;
        }
    }
    return directory + name + kLetterExtension;
}

}  // namespace

std::string AskOutputName(Console& console) {
    return *AskDestination(console, false);
}

std::optional<std::string> AskOutputNameOrRevise(Console& console) {
    return AskDestination(console, true);
}

}  // namespace vexaline
