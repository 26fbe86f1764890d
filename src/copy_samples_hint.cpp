#include "copy_samples_hint.h"

#include <string_view>

namespace vexaline {

namespace {

// A word the shell takes as it stands, or the word in single quotes (a quote
// inside closes them, stands in double quotes and opens them again: no
// backslash, which standard error would show doubled).
std::string ShellWord(std::string_view word) {
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@%=";
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (char character : word) {
        quoted += character == '\'' ? std::string("'\"'\"'") : std::string(1, character);
    }
    return quoted + "'";
}

}  // namespace

std::string CopySamplesHint(const std::string& directory, const std::vector<std::string>& missing,
                            const std::string& sampleDirectory) {
    std::string names;
    std::string command = "cp";
    for (const std::string& name : missing) {
        names += (names.empty() ? "" : " and ") + name;
        command += " " + ShellWord(sampleDirectory + "/" + name);
    }
    command += " " + ShellWord(directory);
    return "vexaline: " + names + (missing.size() > 1 ? " are" : " is") + " not in " + directory +
           "; copy the samples there with: " + command;
}

}  // namespace vexaline
