#include "workflow/letter_workflow.h"

#include <stdexcept>

namespace vexaline {

void RunLetterWorkflow(Console&, LetterState&) {
    throw std::logic_error("RunLetterWorkflow: not built yet");
}

}  // namespace vexaline
