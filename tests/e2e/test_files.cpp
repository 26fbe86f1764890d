/*
 * Copies whole files to and from strings in binary mode, keeping bytes unchanged; a file that
 * cannot be opened reads as empty.
 */
#include "test_files.h"

#include <fstream>
#include <sstream>

namespace vexaline::e2e {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace vexaline::e2e
