// Whole files read and written by the end-to-end tests.
#pragma once

#include <filesystem>
#include <string>

namespace vexaline::e2e {

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vexaline::e2e
