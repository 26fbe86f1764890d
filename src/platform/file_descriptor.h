// An open file descriptor with one owner, closed when the owner lets it go,
// and the loop that writes a whole buffer to a descriptor.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexaline {

class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }

    // Closes the descriptor held, if any, and takes descriptor instead.
    void Reset(int descriptor = -1);
    // Gives the descriptor up without closing it.
    int Release();
    // Closes the descriptor now: 0, or the error number that close reported
    // (late write errors of network file systems and quotas show here).
    int Close();

  private:
    int descriptor_ = -1;
};

// Writes every byte, going on after interruptions and partial writes: 0 when
// all were written, else the system's error number.
int WriteAll(int descriptor, std::string_view bytes);

// The same loop for signal handlers, kept apart from WriteAll because it must
// stay async-signal-safe: write(2) only, errno left as it was found, and a
// failure simply ends it (a handler has no one to tell).
void WriteAllFromSignalHandler(int descriptor, const char* bytes, std::size_t length);

}  // namespace vexaline
