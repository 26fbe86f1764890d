// Where the presenter's bytes go: the terminal, or a buffer in tests.
#pragma once

#include <string_view>

namespace vexaline {

class OutputSink {
  public:
    virtual ~OutputSink() = default;
    // All of the bytes, in one piece.
    virtual void Write(std::string_view bytes) = 0;
};

}  // namespace vexaline
