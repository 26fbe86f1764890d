// The parametrised capabilities the presenter sends, expanded once: planning
// a present weighs the same cursor moves and colours many times over, and an
// expansion through terminfo costs far more than looking one up.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vexaline {

class ExpansionCache {
  public:
    // The capability with its parameters filled in; empty when the capability
    // is. The capability must outlive the cache (it is told apart by its
    // address); the view holds until the next call.
    std::string_view Expand(const std::string& capability, int first = 0, int second = 0);

  private:
    struct Entry {
        const std::string* capability = nullptr;
        int first = 0;
        int second = 0;
        std::string expanded;
    };
    static constexpr std::size_t kEntries = 128;  // direct-mapped: a newer expansion takes the slot

    std::array<Entry, kEntries> entries_;
};

}  // namespace vexaline
