// The program's files on the real file system and the system's print spooler.
#include "platform/files/file_system_files.h"

#include "platform/files/atomic_file.h"
#include "platform/files/data_file_source.h"
#include "platform/files/print_spooler.h"

namespace vexaline {

std::unique_ptr<ByteSource> FileSystemFiles::OpenDataFile(const std::string& name) {
    return OpenDataFileOnDisk(name, stop_);
}

void FileSystemFiles::WriteLetterFile(const std::string& path, const std::string& bytes) {
    WriteFileReplacing(path, bytes);
}

void FileSystemFiles::PrintLetter(const std::string& bytes, const std::string& title) {
    SendToPrintSpooler(bytes, title, stop_);
}

}  // namespace vexaline
