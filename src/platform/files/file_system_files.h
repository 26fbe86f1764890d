// The program's files on the real file system and the system's print spooler.
#pragma once

#include "platform/errors/stop_request.h"
#include "platform/files/files.h"

namespace vexaline {

class FileSystemFiles final : public Files {
  public:
    // stop lets a stop signal end the wait for the print spooler and the
    // reading of a data file.
    explicit FileSystemFiles(StopSignalSource stop = {}) : stop_(std::move(stop)) {}

    std::unique_ptr<ByteSource> OpenDataFile(const std::string& name) override;
    void WriteLetterFile(const std::string& path, const std::string& bytes) override;
    void PrintLetter(const std::string& bytes, const std::string& title) override;

  private:
    StopSignalSource stop_;
};

}  // namespace vexaline
