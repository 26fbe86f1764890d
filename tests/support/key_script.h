// Key scripts written as text, so that a test table reads like what the user
// types: "ab<Left><Ins>c<Enter>". A name in angle brackets is a key, <#255> a
// key by its code, "<<" a literal "<", <paste:TEXT> a paste of the bytes of
// TEXT (up to the next ">"); every other character types itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"

namespace vexaline::testing {

struct ScriptKey {
    KeyCode key;
    std::optional<std::string> pasted;  // the bytes of a paste
};

std::vector<ScriptKey> ParseScript(std::string_view script);

// The name a script gives the key ("Enter", "F10"), or "#" and its code.
std::string KeyName(KeyCode key);

}  // namespace vexaline::testing
