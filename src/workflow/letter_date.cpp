#include "workflow/letter_date.h"

#include <stdexcept>

namespace vexaline {

Text AskLetterDate(Console&, Text&) { throw std::logic_error("AskLetterDate: not built yet"); }

}  // namespace vexaline
