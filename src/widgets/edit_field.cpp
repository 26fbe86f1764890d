#include "widgets/edit_field.h"

#include <stdexcept>

namespace vexaline {

KeyCode EditField(Console&, Text&, int, int) { throw std::logic_error("EditField: not built yet"); }

}  // namespace vexaline
