#include "platform/data_file_source.h"

#include <stdexcept>

namespace vexaline {

std::unique_ptr<SequentialReader> OpenDataFileOnDisk(const std::string&) {
    throw std::logic_error("OpenDataFileOnDisk: not built yet");
}

}  // namespace vexaline
