#include "widgets/block_editor.h"

#include <stdexcept>

namespace vexaline {

void EditBlock(Console&, TextList&, Text&, int&, int, int) {
    throw std::logic_error("EditBlock: not built yet");
}

}  // namespace vexaline
