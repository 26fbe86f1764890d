// Paths of letters walked one name at a time, so that every symbolic link met
// on the way is looked at, not only one in the last name: a link is followed
// only when it belongs to the user or to the owner of the directory that
// holds it (the kernel's rule for sticky directories, applied everywhere). So
// another user's link planted anywhere on the way, a directory link included,
// never leads a letter into a place of that user's choosing. Errors are
// PlatformErrors with the destination's messages and the given code place; a
// refused link is "Permission denied".
#pragma once

#include <string>

#include "platform/file_descriptor.h"

namespace vexaline {

// A name in an open directory: where a file is, or is to be, made.
struct PlaceInDirectory {
    FileDescriptor directory;  // opened for looking up names only (O_PATH)
    std::string name;          // no symbolic link: a file, something else, or nothing yet
};

// The directory that path names ("" or "." for the current one), opened for
// looking up names only.
FileDescriptor OpenDirectoryWalking(const std::string& path, const std::string& codePlace);

// The directory that holds the file path names, and the file's name in it. A
// link in the last name is followed too; one that points nowhere yet gives
// the place it points to.
PlaceInDirectory FindFileWalking(const std::string& path, const std::string& codePlace);

}  // namespace vexaline
