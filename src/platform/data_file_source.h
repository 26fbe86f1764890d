// Opening a data file on the file system for sequential reading.
#pragma once

#include <memory>
#include <string>

#include "platform/sequential_reader.h"

namespace vexaline {

// Opens the file at path (relative to the current directory) for reading:
// "File not found" when it is missing, "Path/File access error" for a
// directory, "Permission denied" when it may not be read.
std::unique_ptr<SequentialReader> OpenDataFileOnDisk(const std::string& path);

}  // namespace vexaline
