// Files written whole or not at all: the bytes go to a temporary file beside
// the target, are flushed to disk, and only then take the target's name, so a
// reader sees the old file or the whole new one, never a part.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/file_descriptor.h"

namespace vexaline {

// The directory part of a path: "." for a bare name, "/" for a file in the root.
std::string DirectoryOf(const std::string& path);

// A temporary file in a directory, made to hold all the bytes (Write) and
// flushed to disk (Sync). It takes its real name with ReplaceFile or
// CreateNewFile; until then it has a hidden name and is its owner's only
// (0600), whatever mode it is to have in the end, so that nobody reads a
// private letter's new words while they are written. It is removed when it
// goes out of scope unless it was renamed. Errors are PlatformErrors with the
// destination's messages and the given code place.
class StagedFile {
  public:
    // Who may read the file once it has its name: whom the umask lets (0666
    // less the umask, as for a file created by open), or its owner only (0600,
    // as for mail's dead.letter: it may hold words the user never meant to show).
    enum class Access { AsTheUmaskSays, OwnerOnly };

    // Creates the empty file under a hidden name of its own in the directory
    // that path names (walked as path_walk.h says).
    StagedFile(const std::string& directory, std::string codePlace,
               Access access = Access::AsTheUmaskSays);
    // The same in an open directory; directoryPath is how it is named to the user.
    StagedFile(FileDescriptor directory, std::string directoryPath, std::string codePlace,
               Access access);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& TemporaryName() const { return temporaryName_; }
    // The hidden file's path, for saying where it is.
    std::string TemporaryPath() const;
    // The directory the file is in (a descriptor for looking up names).
    int DirectoryDescriptor() const { return directory_.Get(); }

    // Writes the bytes, the file's whole content; Sync then flushes them to disk.
    void Write(std::string_view bytes);
    void Sync();

    // The file is to have the permission bits of the file it replaces (never
    // setuid, setgid or sticky; another user's no wider than the umask allows)
    // and, where that file was the user's own, its group; given with its name.
    void TakeAttributesOf(const struct stat& replaced);

    // The name target (a name in the directory; of a path, the last part):
    // Renames the staged file over target, replacing a file of that name.
    void ReplaceFile(const std::string& target);

    // Gives the staged file the name target only if no file has that name;
    // false (and the staged file still at hand for another name) when one has.
    // Two programs at the same moment never both get the same name.
    bool CreateNewFile(const std::string& target);

  private:
    void CreateHiddenFile();
    [[noreturn]] void Fail(int errorNumber);
    void Discard();
    void CloseWritten();
    void SyncDirectory() const;

    FileDescriptor directory_;
    std::string directoryPath_;
    std::string temporaryName_;
    std::string codePlace_;
    FileDescriptor descriptor_;
    mode_t finalMode_;
    gid_t finalGroup_ = static_cast<gid_t>(-1);  // -1: the group it was made with
    bool renamed_ = false;
};

// Writes bytes as the whole content of path: symbolic links of the user's
// (or of their directory's owner) on the way are followed, another user's
// refused ("Permission denied"), an existing file is replaced
// atomically and keeps its mode, one that may not be written is refused with
// "Permission denied", also for root. On any failure the file is as it
// was and no temporary file is left.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace vexaline
