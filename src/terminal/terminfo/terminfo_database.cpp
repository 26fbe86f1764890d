#include "terminal/terminfo/terminfo_database.h"

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace vexaline {

namespace {

// The directories unibilium is built to search when TERMINFO_DIRS is unset.
constexpr const char* kSystemDirectories =
    "/etc/terminfo:/lib/terminfo:/usr/share/terminfo:/usr/lib/terminfo:"
    "/usr/local/share/terminfo:/usr/local/lib/terminfo";

// No compiled entry is larger; a longer file is read no further, as unibilium does.
constexpr std::size_t kLargestEntry = 4096;

// errno tells the caller why there is no entry: ENOENT where there is no file.
unibi_term* ReadEntryFile(const std::string& path) {
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    std::array<char, kLargestEntry> bytes;
    std::size_t length = 0;
    ssize_t count = 0;
    while (length < bytes.size() &&
           (count = read(descriptor, bytes.data() + length, bytes.size() - length)) > 0) {
        length += static_cast<std::size_t>(count);
    }
    unibi_term* entry = count >= 0 ? unibi_from_mem(bytes.data(), length) : nullptr;
    close(descriptor);
    return entry;
}

// The entry in one directory (below sub when it is not empty), under the first
// letter of the type, or else under its hexadecimal code (macOS's layout).
unibi_term* ReadFromDirectory(std::string_view directory, std::string_view sub,
                              std::string_view type) {
    std::string path(directory);
    path += '/';
    if (!sub.empty()) {
        path += sub;
        path += '/';
    }
    std::size_t letterAt = path.size();
    path += type.front();
    path += '/';
    path += type;
    errno = 0;
    unibi_term* entry = ReadEntryFile(path);
    if (entry == nullptr && errno == ENOENT) {
        constexpr std::string_view kHexDigits = "0123456789abcdef";
        auto code = static_cast<unsigned char>(type.front());
        path.replace(letterAt, 1, {kHexDigits[code >> 4], kHexDigits[code & 0xF]});
        entry = ReadEntryFile(path);
    }
    return entry;
}

// Each directory of a list separated by ":" in turn, empty ones skipped, until
// one has the entry or holds one that cannot be read.
unibi_term* ReadFromDirectories(std::string_view list, std::string_view type) {
    std::size_t at = 0;
    for (;;) {
        at = list.find_first_not_of(':', at);
        if (at == std::string_view::npos) {
            break;
        }
        std::size_t end = list.find(':', at);
        unibi_term* entry = ReadFromDirectory(list.substr(at, end - at), {}, type);
        if (entry != nullptr || errno != ENOENT) {
            return entry;
        }
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    errno = ENOENT;
    return nullptr;
}

}  // namespace

unibi_term* ReadDatabaseEntry(const char* terminalType) {
    std::string_view type(terminalType);
    if (type.empty() || type.front() == '.' || type.find('/') != std::string_view::npos) {
        errno = EINVAL;
        return nullptr;
    }
    if (const char* terminfo = std::getenv("TERMINFO")) {
        if (unibi_term* entry = ReadFromDirectory(terminfo, {}, type)) {
            return entry;
        }
    }
    if (const char* home = std::getenv("HOME")) {
        if (unibi_term* entry = ReadFromDirectory(home, ".terminfo", type)) {
            return entry;
        }
        if (errno != ENOENT) {
            return nullptr;
        }
    }
    const char* directories = std::getenv("TERMINFO_DIRS");
    return ReadFromDirectories(directories != nullptr ? directories : kSystemDirectories, type);
}

}  // namespace vexaline
