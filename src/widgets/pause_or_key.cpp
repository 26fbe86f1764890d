#include "widgets/pause_or_key.h"

#include <stdexcept>

namespace vexaline {

void PauseOrKey(Console&, float) { throw std::logic_error("PauseOrKey: not built yet"); }

}  // namespace vexaline
