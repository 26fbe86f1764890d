// Key scripts written as text, so that a test table reads like what the user
// types: "ab<Left><Ins>c<Enter>". A name in angle brackets is a key, <#255> a
// key by its code, "<<" a literal "<"; every other character types itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"

namespace vexaline::testing {

std::vector<KeyCode> ParseKeys(std::string_view script);

// The name a script gives the key ("Enter", "F10"), or "#" and its code.
std::string KeyName(KeyCode key);

}  // namespace vexaline::testing
