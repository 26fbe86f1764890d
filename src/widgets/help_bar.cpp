#include "widgets/help_bar.h"

#include <stdexcept>

namespace vexaline {

void ShowHelpBar(Console&, int) { throw std::logic_error("ShowHelpBar: not built yet"); }

}  // namespace vexaline
