/*
 * Keeps expanded strings in a fixed table, indexed by a hash of the capability's address and both
 * parameters.
 */
#include "terminal/output/expansion_cache.h"

#include <cstdint>

#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {

std::string_view ExpansionCache::Expand(const std::string& capability, int first, int second) {
    if (capability.empty()) {
        return {};
    }
    // A multiplicative hash of the three, its top bits the slot.
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&capability));
    key = (key ^ static_cast<std::uint32_t>(first)) * 0x9E3779B97F4A7C15ULL;
    key = (key ^ static_cast<std::uint32_t>(second)) * 0x9E3779B97F4A7C15ULL;
    // The shift leaves 9 bits, 0 to 511, which the remainder folds into 0 to 127.
    std::size_t slot = static_cast<std::size_t>(key >> 55) % kEntries;
    Entry& entry = entries_[slot];
    // Different requests can share a slot, so all three parts must match before the stored text is
    // used.
    if (entry.capability != &capability || entry.first != first || entry.second != second) {
        entry.capability = &capability;
        entry.first = first;
        entry.second = second;
        entry.expanded = ExpandCapability(capability, first, second);
    }
    return entry.expanded;
}

}  // namespace vexaline
