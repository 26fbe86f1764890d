/*
 * Opens data files from disk: the name goes unchanged to OpenDataFileOnDisk, so a relative one
 * starts at the current directory, and its PlatformErrors reach the caller.
 */
#include "platform/file_system_files.h"

#include <stdexcept>

#include "platform/data_file_source.h"

namespace vexaline {

std::unique_ptr<SequentialReader> FileSystemFiles::OpenDataFile(const std::string& name) {
    return OpenDataFileOnDisk(name);
}

void FileSystemFiles::WriteLetterFile(const std::string&, const std::string&) {
    throw std::logic_error("WriteLetterFile: not built yet");
}

void FileSystemFiles::PrintLetter(const std::string&, const std::string&) {
    throw std::logic_error("PrintLetter: not built yet");
}

}  // namespace vexaline
