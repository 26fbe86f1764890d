// Opening a data file on the file system for sequential reading.
#pragma once

#include <memory>
#include <string>

#include "platform/errors/stop_request.h"
#include "platform/files/byte_source.h"

namespace vexaline {

// Opens the file at path (relative to the current directory) for reading:
// "File not found" when it is missing, "Permission denied" when it may not be
// read, "Path/File access error" for anything but a regular file (a
// directory, a device, a pipe or a socket), which is refused before a byte
// of it is read. Each read of the file first asks stop whether a stop signal
// came, and throws StopRequest if one did, so no file keeps a stop waiting.
std::unique_ptr<ByteSource> OpenDataFileOnDisk(const std::string& path, StopSignalSource stop = {});

}  // namespace vexaline
