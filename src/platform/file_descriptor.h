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

// How long the end of the program waits for standard error or the terminal
// to take its last lines: a pipe that nobody reads, or a frozen terminal,
// never keeps it from ending.
inline constexpr int kLastWordsMilliseconds = 2000;

// Writes every byte, but waits no longer than milliseconds in all for a
// descriptor that takes none: 0 when all were written, ETIMEDOUT when the
// time was over, else the system's error number. For the time of the write
// the descriptor does not block (its flags are put back after), so a full
// pipe or terminal is waited for in poll. Async-signal-safe; errno is left
// as it was found.
int WriteAllWithin(int descriptor, const char* bytes, std::size_t length, int milliseconds);

// The same for signal handlers, which have no one to tell of a failure:
// within kLastWordsMilliseconds, errors ignored.
void WriteAllFromSignalHandler(int descriptor, const char* bytes, std::size_t length);

}  // namespace vexaline
