/*
 * Copies the value getenv finds; unset and empty variables look the same.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace vexaline {

std::string ProcessEnvironment::Variable(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

}  // namespace vexaline
