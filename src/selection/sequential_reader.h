// A data file read sequentially with the reading rules of the selection file
// format: number items, string items, whole lines and the end-of-file test.
// Lines end in CR LF; a file whose first line ends in a line feed alone is
// read with every line feed as a line end. A UTF-8 byte order mark at the
// start is skipped; the data ends at the physical end or at the first
// character 26. Bytes are read as UTF-8; a byte sequence that is not valid
// UTF-8 reads as the code page 437 character of each byte.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/files/byte_source.h"
#include "platform/text/text.h"

namespace vexaline {

class SequentialReader {
  public:
    // The most characters a string item or a line holds, as on the PC; the
    // rest of a longer one is read past and dropped.
    static constexpr std::size_t kLongestText = 32767;

    // name is how the error report's code place names the file ("LETTERS").
    // Reads the start of the file, which decides its line ends.
    SequentialReader(std::unique_ptr<ByteSource> source, std::string name);
    ~SequentialReader();
    SequentialReader(const SequentialReader&) = delete;
    SequentialReader& operator=(const SequentialReader&) = delete;

    // A whole number from -32768 to 32767 ("Overflow" outside); an empty or
    // non-numeric item reads as 0. "Input past end of file" when nothing is left.
    int ReadNumber();
    // A string item: quoted (up to the next quote) or up to a comma or line end.
    Text ReadStringItem();
    // Every character up to the line end; the line end is consumed.
    Text ReadLine();
    // Reads past a whole line as ReadLine does, without building its text.
    void SkipLine();
    // Reads past count lines, as count SkipLine calls would.
    void SkipLines(int count);
    // True when no character is left or the next one is code 26.
    bool AtEnd();

    // "LETTERS:12": the file and the line being read, for the error report.
    std::string Place() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vexaline
