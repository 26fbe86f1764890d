#include "widgets/wait_for_key.h"

#include <stdexcept>

namespace vexaline {

void WaitForKey(Console&) { throw std::logic_error("WaitForKey: not built yet"); }

}  // namespace vexaline
