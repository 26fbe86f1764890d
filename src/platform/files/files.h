// The program's file operations: data files are only read; a letter file is
// written whole or not at all; a letter is printed through the spooler.
// Every failure is a PlatformError carrying the report's message.
#pragma once

#include <memory>
#include <string>

#include "platform/files/byte_source.h"

namespace vexaline {

class Files {
  public:
    virtual ~Files() = default;

    // Opens a data file by name for reading from its start (its bytes, which
    // the data file reader reads): "File not found"
    // when missing, "Path/File access error" for a directory, "Permission
    // denied" when it may not be read.
    virtual std::unique_ptr<ByteSource> OpenDataFile(const std::string& name) = 0;

    // Writes the bytes as the whole content of the file at path, replacing an
    // existing file atomically: afterwards the file holds all of them or is
    // unchanged.
    virtual void WriteLetterFile(const std::string& path, const std::string& bytes) = 0;

    // Hands the bytes to the system's print spooler; "Device fault" when it fails.
    virtual void PrintLetter(const std::string& bytes, const std::string& title) = 0;
};

}  // namespace vexaline
