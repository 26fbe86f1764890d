/*
 * Assembles the bytes of selection files in memory, either from given lines or as numbered
 * entries, and can convert the line ends afterwards.
 */
#include "support/selection_files.h"

namespace vexaline::testing {

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string bytes;
    for (std::string_view line : lines) {
        bytes.append(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::string WithLineFeedEnds(std::string_view crLfBytes) {
    std::string bytes;
    for (std::size_t i = 0; i < crLfBytes.size(); ++i) {
        // Drops a CR only when an LF follows; the LF is copied in the next round, and a lone CR
        // stays.
        if (!crLfBytes.substr(i).starts_with("\r\n")) {
            bytes += crLfBytes[i];
        }
    }
    return bytes;
}

// A count of 2 with one line each gives "0, 2", "Entry 1", "Entry 2", then "1, 1" and its quoted
// line, then "2, 1" and its own.
std::string NumberedEntriesFile(int count, int linesPerEntry) {
    std::string bytes = "0, " + std::to_string(count) + "\r\n";
    for (int i = 1; i <= count; ++i) {
        bytes += "Entry " + std::to_string(i) + "\r\n";
    }
    for (int i = 1; i <= count; ++i) {
        bytes += std::to_string(i) + ", " + std::to_string(linesPerEntry) + "\r\n";
        for (int k = 1; k <= linesPerEntry; ++k) {
            bytes += "\"Letter " + std::to_string(i) + " line " + std::to_string(k) + "\"\r\n";
        }
    }
    return bytes;
}

}  // namespace vexaline::testing
