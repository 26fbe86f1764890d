// Fills count values from first with the same value by doubling copies: one
// store, then memcpy of what is filled already, rather than a store for each
// field of every value (screens are filled whole thousands of times a letter).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace vexaline {

template <class Value>
void FillByDoubling(Value* first, std::size_t count, const Value& value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    if (count == 0) {
        return;
    }
    first[0] = value;
    for (std::size_t filled = 1; filled < count;) {
        std::size_t copied = std::min(filled, count - filled);
        std::memcpy(first + filled, first, copied * sizeof(Value));
        filled += copied;
    }
}

}  // namespace vexaline
