// Terminal types by family: a family's name alone, or followed by a variant
// after one of the separators ("xterm-256color" is of xterm's family).
#pragma once

#include <string_view>

namespace vexaline {

inline bool IsOfFamily(std::string_view type, std::string_view family,
                       std::string_view separators = "-") {
    return type.starts_with(family) &&
           (type.size() == family.size() ||
            separators.find(type[family.size()]) != std::string_view::npos);
}

}  // namespace vexaline
