#include "workflow/delivery.h"

#include <stdexcept>

namespace vexaline {

void DeliverLetter(Console&, LetterState&) {
    throw std::logic_error("DeliverLetter: not built yet");
}
void ShowDestinationBox(Console&) { throw std::logic_error("ShowDestinationBox: not built yet"); }

}  // namespace vexaline
