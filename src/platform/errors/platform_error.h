// The one exception of the program: a failed platform operation, carrying the
// error report's message word for word and a code place that names what failed.
#pragma once

#include <stdexcept>
#include <string>

namespace vexaline {

namespace ErrorMessage {
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* PathNotFound = "Path not found";
inline constexpr const char* BadFileName = "Bad file name";
inline constexpr const char* PathFileAccessError = "Path/File access error";
inline constexpr const char* PermissionDenied = "Permission denied";
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* DeviceTimeout = "Device timeout";
inline constexpr const char* DeviceFault = "Device fault";
inline constexpr const char* DeviceIoError = "Device I/O error";
inline constexpr const char* InputPastEndOfFile = "Input past end of file";
inline constexpr const char* IllegalFunctionCall = "Illegal function call";
inline constexpr const char* Overflow = "Overflow";
// Beyond the list above: the PC's own words for running out of memory or of
// file descriptors.
inline constexpr const char* OutOfMemory = "Out of memory";
inline constexpr const char* TooManyFiles = "Too many files";
}  // namespace ErrorMessage

class PlatformError : public std::runtime_error {
  public:
    PlatformError(std::string message, std::string place);

    const std::string& Message() const { return message_; }
    const std::string& Place() const { return place_; }

  private:
    std::string message_;
    std::string place_;
};

// What a path was opened for: a missing data file is "File not found", while a
// missing directory on a destination's path is "Path not found".
enum class PathRole { DataFile, Destination };

// The report's message for a system error number.
const char* MessageForSystemError(int errorNumber, PathRole role);

// The error a failed system call on a path gives: its report's message, the
// path or the caller's place as the place.
[[noreturn]] void ThrowSystemError(int errorNumber, PathRole role, const std::string& place);

}  // namespace vexaline
