/*
 * Turns a system error number and the role of its path into one of the report's fixed messages,
 * which ThrowSystemError throws together with the place.
 */
#include "platform/errors/platform_error.h"

#include <cerrno>

namespace vexaline {

// The base is built first, so what() joins both strings before they are moved from, as in "Disk
// full at notes.txt".
PlatformError::PlatformError(std::string message, std::string place)
    : std::runtime_error(message + " at " + place),
      message_(std::move(message)),
      place_(std::move(place)) {}

const char* MessageForSystemError(int errorNumber, PathRole role) {
    switch (errorNumber) {
        case ENOENT:
            // The role decides for this number only.
            return role == PathRole::DataFile ? ErrorMessage::FileNotFound
                                              : ErrorMessage::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return ErrorMessage::PermissionDenied;
        case EISDIR:
        case ENOTDIR:
        case ENXIO:  // a socket, or a device that is not there
        case ENODEV:
            return ErrorMessage::PathFileAccessError;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrorMessage::DiskFull;
        case ENAMETOOLONG:
        case EINVAL:
            return ErrorMessage::BadFileName;
        case EMFILE:
        case ENFILE:
            return ErrorMessage::TooManyFiles;
        case ENOMEM:
            return ErrorMessage::OutOfMemory;
        // Numbers without a case end here, such as the EIO that WriteAll returns when a write
        // takes nothing.
        default:
            return ErrorMessage::DeviceIoError;
    }
}

void ThrowSystemError(int errorNumber, PathRole role, const std::string& place) {
    throw PlatformError(MessageForSystemError(errorNumber, role), place);
}

}  // namespace vexaline
