#include "selection/selection_file.h"

#include <algorithm>
#include <string>

#include "platform/errors/platform_error.h"

namespace vexaline {

namespace {

// An entry line carries a character before and after its text (the quotes).
constexpr std::size_t kShortestEntryLine = 2;

}  // namespace

int ReadTitles(SequentialReader& reader,
               const std::function<void(int number, const Text& title)>& showTitle) {
    reader.ReadNumber();  // the header marker
    int entryCount = std::max(reader.ReadNumber(), 0);
    for (int number = 1; number <= entryCount; ++number) {
        showTitle(number, reader.ReadStringItem());
    }
    return entryCount;
}

int LoadEntry(SequentialReader& reader, int choice, TextList& lines) {
    while (!reader.AtEnd()) {
        int number = reader.ReadNumber();
        int lineCount = reader.ReadNumber();
        if (number != choice) {
            reader.SkipLines(lineCount);
            continue;
        }
        int stored = std::min(std::max(lineCount, 0), lines.Capacity());
        for (int k = 1; k <= stored; ++k) {
            std::string place = reader.Place();
            Text line = reader.ReadLine();
            if (line.size() < kShortestEntryLine) {
                throw PlatformError(ErrorMessage::IllegalFunctionCall, place);
            }
            lines[k] = line.substr(1, line.size() - 2);
        }
        // The list is full: the rest of the record is read past, never stored.
        reader.SkipLines(lineCount - stored);
        return stored;
    }
    return 0;
}

}  // namespace vexaline
