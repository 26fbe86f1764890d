#include "workflow/output_name.h"

#include <stdexcept>

namespace vexaline {

void AskOutputName(Console&, std::string&) {
    throw std::logic_error("AskOutputName: not built yet");
}

}  // namespace vexaline
