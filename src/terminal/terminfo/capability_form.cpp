#include "terminal/terminfo/capability_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "terminal/terminfo/capability_expansion.h"

namespace vexaline {

namespace {

// Each part of the language is read as unibilium's formatter reads it, so that
// what is found here is what it would do: a code it does not know is sent as
// "%" and that character, a conversion it cannot read as "%" and the
// character after it.
constexpr std::string_view kConversionStarts = ":# .doxX";
constexpr std::string_view kFlags = "# 0+-";
constexpr std::string_view kConversions = "doxXs";
// The most characters an int prints as (octal, with a sign or a prefix).
constexpr long kLongestNumber = 13;
// The most pushes a string may hold: fewer than unibilium's stack holds.
constexpr int kMostPushes = 100;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool IsOneOf(std::string_view set, char character) {
    return character != '\0' && set.find(character) != std::string_view::npos;
}

// The digits from at on as a number, at past them; any number above the
// largest int stays above it.
long ReadDigits(std::string_view text, std::size_t& at) {
    long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        if (value <= std::numeric_limits<int>::max()) {
            value = value * 10 + (text[at] - '0');
        }
    }
    return value;
}

std::size_t DecimalLength(int number) {
    std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
    return static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr - digits.data());
}

// What reading the string has found so far.
struct Reading {
    explicit Reading(bool collectPieces) : collect(collectPieces) {
        if (collectPieces) {
            pieces.emplace_back();
        }
    }
    bool collect;  // the pieces of a plain form are wanted
    std::size_t most = 0;
    std::size_t least = 0;
    bool safe = true;
    bool plain = true;
    bool pushed = false;  // a parameter was pushed (after which %i changes later pushes only)
    int pushes = 0;       // what the string can push at the most
    int waiting = -1;     // plain: the parameter pushed and not printed yet
    std::vector<CapabilityForm::Piece> pieces;
    int added = 0;

    void Text(std::string_view text) {
        most += text.size();
        least += text.size();
        if (waiting >= 0) {
            plain = false;
        }
        if (plain && collect) {
            pieces.back().text += text;
        }
    }
    void Number(int parameter) {
        ++least;
        if (collect) {
            pieces.back().parameter = parameter;
            pieces.emplace_back();
        }
    }
    void NotPlain() { plain = false; }
};

// A conversion such as %d, %02x or %:-5d starting at at (after the %):
// returns where reading goes on.
std::size_t ReadConversion(std::string_view text, std::size_t at, Reading& reading) {
    std::size_t end = at;
    if (text[end] == ':') {
        ++end;
    }
    while (end < text.size() && IsOneOf(kFlags, text[end])) {
        ++end;
    }
    long width = -1;
    long precision = -1;
    if (end < text.size() && IsDigit(text[end])) {
        width = ReadDigits(text, end);
    }
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        ++end;
        precision = ReadDigits(text, end);
    }
    if (end >= text.size() || !IsOneOf(kConversions, text[end])) {
        reading.Text(text.substr(at - 1, 2));  // not a conversion after all
        reading.NotPlain();
        return at + 1;
    }
    if (width > kWidestField || precision > kWidestField) {
        reading.safe = false;
    }
    // A number variable printed as a string (%s) is empty but for its padding.
    long field =
        text[end] == 's' ? std::max(width, 0L) : std::max({width, precision + 2, kLongestNumber});
    reading.most += static_cast<std::size_t>(std::max(field, 0L));
    bool bareDecimal = end == at && text[end] == 'd';
    if (reading.plain && bareDecimal && reading.waiting >= 0) {
        reading.Number(reading.waiting);
        reading.waiting = -1;
    } else {
        reading.NotPlain();
    }
    return end + 1;
}

}  // namespace

namespace {

Reading Read(std::string_view capability, bool collect) {
    // What the formatter gets is a C string: it ends at the first NUL.
    std::string_view text = capability.substr(0, capability.find('\0'));
    Reading reading(collect);
    bool constantBefore = false;  // the code just before pushed a constant of at least 1
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '%') {
            std::size_t end = std::min(text.find('%', at), text.size());
            // A delay ($<5>) left in the string is swallowed, not sent.
            if (text.substr(at, end - at).find('$') != std::string_view::npos) {
                reading.NotPlain();
            }
            reading.Text(text.substr(at, end - at));
            at = end;
            constantBefore = false;
            continue;
        }
        ++at;
        char code = at < text.size() ? text[at] : '\0';
        if (IsDigit(code) || IsOneOf(kConversionStarts, code)) {
            at = ReadConversion(text, at, reading);
            constantBefore = false;
            continue;
        }
        ++at;
        char next = at < text.size() ? text[at] : '\0';
        bool constantHere = false;
        switch (code) {
            case '\0':  // a % at the end is sent as it stands
            case '%':
                reading.Text("%");
                break;
            case 'c':
                reading.most += 1;
                reading.NotPlain();
                break;
            case 'p':
                if (next >= '1' && next <= '9') {
                    ++at;
                    int parameter = next - '1';
                    if (reading.waiting >= 0 || parameter > 1) {
                        reading.NotPlain();
                    }
                    reading.waiting = parameter;
                    reading.pushed = true;
                    ++reading.pushes;
                } else {
                    reading.Text(text.substr(at - 2, 2));
                    reading.NotPlain();
                }
                break;
            case 'i':
                if (reading.pushed) {
                    reading.NotPlain();  // only the numbers pushed later count from 1
                }
                ++reading.added;
                break;
            case 'P':
            case 'g':
                if (IsLetter(next)) {
                    reading.pushes += code == 'g' ? 1 : 0;
                    ++at;
                } else {
                    reading.Text(text.substr(at - 2, 2));
                }
                reading.NotPlain();
                break;
            case '\'':
                if (next != '\0' && at + 1 < text.size() && text[at + 1] == '\'') {
                    constantHere = true;  // a character: never 0 in a C string
                    ++reading.pushes;
                    at += 2;
                } else {
                    reading.Text(text.substr(at - 2, 2));
                }
                reading.NotPlain();
                break;
            case '{': {
                std::size_t end = at;
                long value = ReadDigits(text, end);
                if (end > at && end < text.size() && text[end] == '}') {
                    // atoi would give such a number any value at all.
                    if (value > std::numeric_limits<int>::max()) {
                        reading.safe = false;
                    }
                    constantHere = value >= 1;
                    ++reading.pushes;
                    at = end + 1;
                } else {
                    reading.Text(text.substr(at - 2, 2));
                }
                reading.NotPlain();
                break;
            }
            case '/':
            case 'm':
                // Only a division by a constant of at least 1 cannot trap:
                // anything else may be 0, or -1 under the least int.
                if (!constantBefore) {
                    reading.safe = false;
                }
                reading.NotPlain();
                break;
            case 's':  // a number variable prints as nothing
            case 'l':
            case '?':
            case 't':
            case 'e':
            case ';':
            case '+':
            case '-':
            case '*':
            case '&':
            case '|':
            case '^':
            case '=':
            case '<':
            case '>':
            case 'A':
            case 'O':
            case '!':
            case '~':
                reading.NotPlain();
                break;
            default:
                reading.Text(text.substr(at - 2, 2));
                reading.NotPlain();
                break;
        }
        constantBefore = constantHere;
    }
    if (reading.waiting >= 0) {
        reading.NotPlain();  // a parameter pushed and never printed
    }
    // unibilium's stack holds 123: one more push is lost, and a division would
    // take whatever stood below the constant it was meant to divide by.
    reading.safe =
        reading.safe && reading.most <= kLongestExpansion && reading.pushes <= kMostPushes;
    return reading;
}

}  // namespace

CapabilityForm ReadCapabilityForm(std::string_view capability) {
    Reading reading = Read(capability, true);
    CapabilityForm form;
    form.safe = reading.safe;
    if (reading.plain) {
        form.least = reading.least;
        form.plain = std::move(reading.pieces);
        form.added = reading.added;
    }
    return form;
}

bool IsSafeCapability(std::string_view capability) {
    return Read(capability, false).safe;
}

std::size_t LeastExpansionLength(std::string_view capability) {
    Reading reading = Read(capability, false);
    return reading.plain ? reading.least : 0;
}

void AppendPlainExpansion(std::string& out, const CapabilityForm& form, int first, int second) {
    std::array<int, 2> parameters = {first + form.added, second + form.added};
    for (const CapabilityForm::Piece& piece : *form.plain) {
        out += piece.text;
        if (piece.parameter >= 0) {
            std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
            char* end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                      parameters[static_cast<std::size_t>(piece.parameter)])
                            .ptr;
            out.append(digits.data(), end);
        }
    }
}

std::size_t PlainExpansionLength(const CapabilityForm& form, int first, int second) {
    std::array<int, 2> parameters = {first + form.added, second + form.added};
    std::size_t length = 0;
    for (const CapabilityForm::Piece& piece : *form.plain) {
        length += piece.text.size();
        if (piece.parameter >= 0) {
            length += DecimalLength(parameters[static_cast<std::size_t>(piece.parameter)]);
        }
    }
    return length;
}

ParametrisedCapability::ParametrisedCapability(std::string capability)
    : form_(ReadCapabilityForm(capability)) {
    if (form_.safe) {
        capability_ = std::move(capability);
    } else {
        form_ = ReadCapabilityForm({});
    }
}

std::size_t ParametrisedCapability::Length(int first, int second) const {
    if (capability_.empty()) {
        return 0;
    }
    return form_.plain ? PlainExpansionLength(form_, first, second)
                       : Expanded(first, second).size();
}

void ParametrisedCapability::AppendTo(std::string& out, int first, int second) const {
    if (capability_.empty()) {
        return;
    }
    if (form_.plain) {
        AppendPlainExpansion(out, form_, first, second);
    } else {
        out += Expanded(first, second);
    }
}

const std::string& ParametrisedCapability::Expanded(int first, int second) const {
    if (expansions_ == nullptr) {
        expansions_ = std::make_unique<std::array<Expansion, kExpansions>>();
    }
    // An odd multiplier: the colours 0 to 15 each have a slot of their own.
    std::size_t slot = (static_cast<std::size_t>(static_cast<unsigned>(first)) * 7U +
                        static_cast<std::size_t>(static_cast<unsigned>(second)) * 5U) %
                       kExpansions;
    Expansion& expansion = (*expansions_)[slot];
    if (!expansion.made || expansion.first != first || expansion.second != second) {
        expansion = {true, first, second, {}};
        AppendExpansion(expansion.bytes, capability_, first, second);
    }
    return expansion.bytes;
}

}  // namespace vexaline
