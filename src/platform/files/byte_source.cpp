/*
 * Hands out a string held in memory piece by piece.
 */
#include "platform/files/byte_source.h"

#include <algorithm>
#include <cstring>

namespace vexaline {

std::size_t MemoryByteSource::Read(char* buffer, std::size_t size) {
    // With 2 of 10 bytes left, a read of 4 gives 2, the next 0.
    std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

}  // namespace vexaline
