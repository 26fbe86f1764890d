// Terminfo entries made for tests: the system's xterm-256color entry with one
// string set to what a test wants, in terminfo's compiled form, as a file of
// the database holds it. (Header only: it needs unibilium, which only the
// tests of the terminal link.)
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// The header declares C functions without saying so.
extern "C" {
#include <unibilium.h>
}

namespace vexaline::testing {

// What to set: a standard string by its unibilium name, or an extended one (Ss).
struct CraftedString {
    unibi_string standard = unibi_string_begin_;  // unibi_string_begin_: the extended one
    const char* extended = "";
    const char* value = "";
};

inline std::string CompiledXtermWith(const CraftedString& crafted) {
    unibi_term* entry = unibi_from_term("xterm-256color");
    if (entry == nullptr) {
        throw std::runtime_error("no xterm-256color entry in the terminfo database");
    }
    if (crafted.standard != unibi_string_begin_) {
        unibi_set_str(entry, crafted.standard, crafted.value);
    } else {
        for (std::size_t index = 0; index < unibi_count_ext_str(entry); ++index) {
            if (std::string(unibi_get_ext_str_name(entry, index)) == crafted.extended) {
                unibi_set_ext_str(entry, index, crafted.value);
            }
        }
    }
    std::string compiled(unibi_dump(entry, nullptr, 0), '\0');
    compiled.resize(unibi_dump(entry, compiled.data(), compiled.size()));
    unibi_destroy(entry);
    return compiled;
}

// Writes the entry as the terminal type name under a terminfo directory.
inline void WriteEntry(const std::filesystem::path& terminfo, const std::string& name,
                       const std::string& compiled) {
    std::filesystem::path directory = terminfo / name.substr(0, 1);
    std::filesystem::create_directories(directory);
    std::ofstream(directory / name, std::ios::binary) << compiled;
}

}  // namespace vexaline::testing
