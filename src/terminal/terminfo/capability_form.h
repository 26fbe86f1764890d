// What a parametrised terminfo string is, read once before it is used: whether
// its expansion is safe for the parameters this program passes (no division
// that can trap, no field so wide that printing it takes long, nothing longer
// than a few kilobytes), the fewest bytes it can expand to, and, for the plain
// form most entries give their moves and erases in ("\E[%i%p1%d;%p2%dH"), its
// pieces, so that it is expanded by appending them. Anything else is expanded
// by the program's own interpreter (capability_expansion.h).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexaline {

// The most bytes a capability this program uses may expand to.
inline constexpr std::size_t kLongestExpansion = 4096;
// The widest field (%5d) or precision (%.5d) a capability may ask for.
inline constexpr long kWidestField = 64;

struct CapabilityForm {
    // Whether expanding it, with any parameters from 0 to 65535, can neither
    // trap (a division by zero, or of the least number by -1), nor print a
    // field of more than kWidestField, nor give more than kLongestExpansion bytes.
    bool safe = false;
    // The fewest bytes it expands to, whatever its parameters; 0 when that
    // cannot be told without expanding it.
    std::size_t least = 0;
    // The plain form: text, then a parameter printed as a decimal, text, and
    // so on. Nothing for any other form.
    struct Piece {
        std::string text;    // sent before the number
        int parameter = -1;  // 0 or 1; -1 after the last piece's text
    };
    std::optional<std::vector<Piece>> plain;
    int added = 0;  // counted from 1 (%i): added to both parameters
};

CapabilityForm ReadCapabilityForm(std::string_view capability);
// The same, read only as far as these two answers need.
bool IsSafeCapability(std::string_view capability);
std::size_t LeastExpansionLength(std::string_view capability);

// The plain form expanded; the form must have one.
void AppendPlainExpansion(std::string& out, const CapabilityForm& form, int first, int second);
std::size_t PlainExpansionLength(const CapabilityForm& form, int first, int second);

// One parametrised capability as the terminal writer sends it: read once,
// then expanded or measured as often as planning needs. The plain form is
// expanded by appending its pieces, and measured without expanding; any other
// form is expanded by the program's own interpreter once for each set of
// parameters it is asked for lately.
class ParametrisedCapability {
  public:
    ParametrisedCapability() = default;
    // An unsafe capability counts as none.
    explicit ParametrisedCapability(std::string capability);

    bool Empty() const { return capability_.empty(); }
    // The fewest bytes of any expansion (0: not known).
    std::size_t Least() const { return form_.least; }
    std::size_t Length(int first, int second = 0) const;
    void AppendTo(std::string& out, int first, int second = 0) const;

  private:
    struct Expansion {
        bool made = false;
        int first = 0;
        int second = 0;
        std::string bytes;
    };
    // Direct-mapped: enough for the colours and a few moves.
    static constexpr std::size_t kExpansions = 16;
    const std::string& Expanded(int first, int second) const;

    std::string capability_;
    CapabilityForm form_;
    mutable std::unique_ptr<std::array<Expansion, kExpansions>> expansions_;
};

}  // namespace vexaline
