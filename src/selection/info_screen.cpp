/*
 * Answers every page request with a std::logic_error and draws nothing.
 */
#include "selection/info_screen.h"

#include <stdexcept>

namespace vexaline {

void ShowInfoScreen(Console&, int) { throw std::logic_error("ShowInfoScreen: not built yet"); }

}  // namespace vexaline
