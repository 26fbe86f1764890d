#include "workflow/letter_assembly.h"

#include <stdexcept>

namespace vexaline {

void AppendHeading(LetterState&) { throw std::logic_error("AppendHeading: not built yet"); }
void AppendAddressBlock(LetterState&, int) {
    throw std::logic_error("AppendAddressBlock: not built yet");
}
void AppendAttention(LetterState&) { throw std::logic_error("AppendAttention: not built yet"); }
void AppendBody(LetterState&) { throw std::logic_error("AppendBody: not built yet"); }
void AppendParagraph(LetterState&, int) {
    throw std::logic_error("AppendParagraph: not built yet");
}
void AppendClosing(LetterState&) { throw std::logic_error("AppendClosing: not built yet"); }

}  // namespace vexaline
