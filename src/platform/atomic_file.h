// Files written whole or not at all: the bytes go to a temporary file beside
// the target, are flushed to disk, and only then take the target's name, so a
// reader sees the old file or the whole new one, never a part.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/file_descriptor.h"

namespace vexaline {

// The file a path stands for once symbolic links in its last part are
// followed; a link that points nowhere yet gives the path it points to. A link
// that belongs neither to the user nor to the owner of its directory is not
// followed: "Permission denied".
std::string FollowSymbolicLinks(const std::string& path);

// The directory part of a path: "." for a bare name, "/" for a file in the root.
std::string DirectoryOf(const std::string& path);

// A temporary file in a directory, made to hold all the bytes (Write) and
// flushed to disk (Sync). It takes its real name with ReplaceFile or CreateNewFile;
// until then it has a hidden name, and it is removed when it goes out of scope
// unless it was renamed. Errors are PlatformErrors with the destination's
// messages and the given code place.
class StagedFile {
  public:
    // Who may read a new file: whom the umask lets (0666 less the umask, as for
    // a file created by open), or its owner only (0600, as for mail's
    // dead.letter: it may hold words the user never meant to show).
    enum class Access { AsTheUmaskSays, OwnerOnly };

    // Creates the empty file under a hidden name of its own.
    StagedFile(const std::string& directory, std::string codePlace,
               Access access = Access::AsTheUmaskSays);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& TemporaryPath() const { return temporaryPath_; }

    // Writes the bytes, the file's whole content; Sync then flushes them to disk.
    void Write(std::string_view bytes);
    void Sync();

    // Gives the staged file the permission bits of the file it is to replace
    // (never setuid, setgid or sticky; another user's no wider than the umask
    // allows) and, where that file was the user's own, its group.
    void TakeAttributesOf(const struct stat& replaced);

    // Renames the staged file over target, replacing a file of that name.
    void ReplaceFile(const std::string& target);

    // Gives the staged file the name target only if no file has that name;
    // false (and the staged file still at hand for another name) when one has.
    // Two programs at the same moment never both get the same name.
    bool CreateNewFile(const std::string& target);

  private:
    [[noreturn]] void Fail(int errorNumber);
    void Discard();
    void CloseWritten();
    void SyncDirectory() const;

    std::string directory_;
    std::string temporaryPath_;
    std::string codePlace_;
    FileDescriptor descriptor_;
    bool renamed_ = false;
};

// Writes bytes as the whole content of path: a symbolic link of the user's
// (or of its directory's owner) is followed, an existing file is replaced
// atomically and keeps its mode, one that may not be written is refused with
// "Permission denied", also for root. On any failure the file is as it
// was and no temporary file is left.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace vexaline
