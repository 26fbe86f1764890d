#include "selection/selection_menu.h"

#include <stdexcept>

namespace vexaline {

void ChooseFromFile(Console&, const std::string&, TextList&, int&, int&) {
    throw std::logic_error("ChooseFromFile: not built yet");
}

}  // namespace vexaline
