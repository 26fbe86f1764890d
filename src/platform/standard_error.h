// Lines for standard error, which is most often the terminal itself: paths
// and names from outside (DF, HOME, TERM) have their control characters
// quoted, so a directory name can never send an escape sequence.
#pragma once

#include <string>
#include <string_view>

namespace vexaline {

// The bytes with every control character written as `ls -b` writes it: \a \b
// \t \n \v \f \r for those, \ooo (three octal digits) for the other C0
// controls, DEL, the bytes of a C1 control and a byte that is no part of valid
// UTF-8; a backslash becomes \\ so that the quoting reads back one way only.
// Everything else, letters beyond ASCII included, stays as it is.
std::string QuotedControlCharacters(std::string_view bytes);

// Writes the line, quoted as above, and a line end to standard error, waiting
// at most kLastWordsMilliseconds (file_descriptor.h) for it to be taken.
void PrintOnStandardError(std::string_view line);

}  // namespace vexaline
