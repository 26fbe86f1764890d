// Where a data file's bytes come from: the file system, or memory in tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vexaline {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes; 0 at the end. A failed read throws PlatformError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class MemoryByteSource final : public ByteSource {
  public:
    explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override;

  private:
    std::string bytes_;
    std::size_t position_ = 0;
};

}  // namespace vexaline
