/*
 * Expands a terminfo string with two numbers by running it as a small stack program.
 * AppendExpansion walks the text once: plain text is copied, delays are dropped, and each code
 * after a % works on a fresh Machine, which holds the stack, parameters and variables. Convert
 * parses printf-like codes and hands a popped number to AppendConverted, which formats it onto the
 * output. Conditionals keep no state of their own: SkipBranch just moves the read position past
 * the branch not taken. Output is appended, so what the caller already had in the string stays.
 */
#include "terminal/terminfo/capability_expansion.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>

namespace vexaline {

namespace {

// unibilium's formatter, step for step: its stack of 123, parameters %p1 to
// %p9, variables a to z and A to Z (all fresh for each expansion), and the
// codes it does not know sent as "%" and the character. A number printed as
// a string (%s) is empty, as unibilium prints a number variable.
constexpr std::size_t kStackDepth = 123;
// No + or - here: straight after a % they are arithmetic. No s either, as a bare %s is handled in
// the main switch; s counts only after flags, a width or a precision, as in %5s.
constexpr std::string_view kConversionStarts = ":# .doxX";
constexpr std::string_view kConversions = "doxXs";

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsOneOf(std::string_view set, char character) {
    return character != '\0' && set.find(character) != std::string_view::npos;
}

// strtol of the digits from at, past them (a safe capability's are short).
int ReadNumber(std::string_view text, std::size_t& at) {
    // Once the value reaches INT_MAX, further digits are still stepped over but no longer added,
    // so at ends past the whole number and the result is clamped to INT_MAX.
    long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value < INT_MAX ? value * 10 + (text[at] - '0') : value;
    }
    return static_cast<int>(std::min<long>(value, INT_MAX));
}

// The state of one expansion. A push onto a full stack is dropped and a pop from an empty one
// gives 0, so neither leaves the array. Parameter and Variable do not check their argument: the
// caller must have found a digit from 1 to 9 or an ASCII letter first.
class Machine {
  public:
    Machine(int first, int second) {
        parameters_.fill(0);
        parameters_[0] = first;
        parameters_[1] = second;
    }

    void Push(int value) {
        if (depth_ < stack_.size()) {
            stack_[depth_++] = value;
        }
    }
    int Pop() { return depth_ > 0 ? stack_[--depth_] : 0; }
    int& Parameter(char digit) { return parameters_[static_cast<std::size_t>(digit - '1')]; }
    int& Variable(char letter) {
        return letter >= 'a' ? dynamic_[static_cast<std::size_t>(letter - 'a')]
                             : fixed_[static_cast<std::size_t>(letter - 'A')];
    }

  private:
    std::array<int, kStackDepth> stack_{};
    std::size_t depth_ = 0;
    std::array<int, 9> parameters_{};
    std::array<int, 26> dynamic_{};
    std::array<int, 26> fixed_{};
};

// What was read between the % and the conversion letter. A width or precision of -1 means none was
// given, which differs from a precision of 0: that prints the number 0 as no digits.
struct Conversion {
    bool alternate = false;  // #
    bool space = false;      // ' '
    bool sign = false;       // +
    bool left = false;       // -
    bool zeros = false;      // 0
    int width = -1;
    int precision = -1;
    char type = 'd';
};

// The count is negative when the text is already wider than its field; without the test the cast
// would make it a huge length.
void Pad(std::string& out, int count, char with) {
    if (count > 0) {
        out.append(static_cast<std::size_t>(count), with);
    }
}

// printf's %d, %o, %x, %X and %s of an int, as unibilium has printf print it.
void AppendConverted(std::string& out, const Conversion& c, int value) {
    std::string prefix;
    // Sixteen characters are enough: 32 bits take at most 11 digits, in octal. Sign and prefix are
    // kept apart from them.
    std::array<char, 16> buffer{};
    char* end = buffer.data();
    if (c.type == 's') {
        // A number variable is an empty string.
    } else if (c.type == 'd') {
        auto magnitude = static_cast<std::uint32_t>(value);
        if (value < 0) {
            // Negating as unsigned also works for INT_MIN, whose magnitude 2147483648 does not fit
            // an int.
            magnitude = 0U - magnitude;
            prefix = "-";
        } else if (c.sign) {
            prefix = "+";
        } else if (c.space) {
            prefix = " ";
        }
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    } else {
        auto bits = static_cast<std::uint32_t>(value);
        int base = c.type == 'o' ? 8 : 16;
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, base).ptr;
        if (c.type == 'X') {
            // to_chars writes hexadecimal letters in lower case only.
            for (char* at = buffer.data(); at < end; ++at) {
                *at = *at >= 'a' ? static_cast<char>(*at - 'a' + 'A') : *at;
            }
        }
        if (c.alternate && base == 16 && bits != 0) {
            prefix = c.type == 'X' ? "0X" : "0x";
        }
    }
    std::string digits(buffer.data(), end);
    if (c.type != 's') {
        if (c.precision == 0 && digits == "0") {
            digits.clear();
        }
        // The size is cast to int so that a precision of -1 compares as less. With %.3d, 7 becomes
        // 007.
        if (c.precision > static_cast<int>(digits.size())) {
            digits.insert(0, static_cast<std::size_t>(c.precision) - digits.size(), '0');
        }
        // Comes after the precision, whose zeros count as the leading one: %#.3o of 8 gives 010,
        // not 0010. With %#.0o a 0 was cleared above and comes back here as a single 0.
        if (c.type == 'o' && c.alternate && (digits.empty() || digits[0] != '0')) {
            digits.insert(digits.begin(), '0');
        }
    }
    // For %5d of -42 this is 5 - (1 + 2) = 2. Without a width it is negative, and Pad adds
    // nothing.
    int room = c.width - static_cast<int>(prefix.size() + digits.size());
    if (c.left) {
        out += prefix;
        out += digits;
        Pad(out, room, ' ');
    } else if (c.zeros && c.precision < 0 && c.type != 's') {
        // The zeros go between sign and digits, so %05d of -42 gives -0042. The flag - wins over
        // 0, and a precision turns the zero filling off.
        out += prefix;
        Pad(out, room, '0');
        out += digits;
    } else {
        Pad(out, room, ' ');
        out += prefix;
        out += digits;
    }
}

// After a %t that is false, or an %e: on past the matching %e (when wanted)
// or %;, reading the characters two at a time from each % as unibilium does.
std::size_t SkipBranch(std::string_view text, std::size_t at, bool toElse) {
    // Counts the %? passed on the way, so that the %e and %; of an inner conditional do not end
    // the outer one.
    int nesting = 0;
    for (; at < text.size(); ++at) {
        if (text[at] != '%') {
            continue;
        }
        // Steps onto the character after the %, so %% is taken as a pair and its second % does not
        // start another code.
        ++at;
        if (at >= text.size()) {
            break;
        }
        if (text[at] == '?') {
            ++nesting;
        } else if (text[at] == ';') {
            if (nesting == 0) {
                // Also ends a search for %e: a conditional without an else part goes on after its
                // %;.
                return at + 1;
            }
            --nesting;
        } else if (toElse && text[at] == 'e' && nesting == 0) {
            return at + 1;
        }
    }
    return text.size();
}

// The length of a delay ($<5>, $<2.5*/>) at at, or 0 where there is none.
std::size_t DelayAt(std::string_view text, std::size_t at) {
    if (at + 2 >= text.size() || text[at + 1] != '<' || !IsDigit(text[at + 2])) {
        return 0;
    }
    std::size_t end = at + 2;
    // Only the moved position matters; the value is dropped. For $<5> at 0, end goes from 2 to 3,
    // finds the > there, and the length is 4.
    ReadNumber(text, end);
    if (end < text.size() && text[end] == '.') {
        ++end;
    }
    if (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    if (end < text.size() && text[end] == '/') {
        ++end;
        end += end < text.size() && text[end] == '*' ? 1 : 0;
    } else if (end < text.size() && text[end] == '*') {
        ++end;
        end += end < text.size() && text[end] == '/' ? 1 : 0;
    }
    return end < text.size() && text[end] == '>' ? end + 1 - at : 0;
}

// x was pushed before y, so it is the left operand. The sums are done unsigned because signed
// overflow is undefined.
int Arithmetic(char code, int x, int y) {
    auto ux = static_cast<std::uint32_t>(x);
    auto uy = static_cast<std::uint32_t>(y);
    switch (code) {
        case '+':
            return static_cast<int>(ux + uy);  // wrapping, as the machine does
        case '-':
            return static_cast<int>(ux - uy);
        case '*':
            return static_cast<int>(ux * uy);
        case '/':
            return y == 0 || (x == INT_MIN && y == -1) ? 0 : x / y;  // (a safe string never)
        case 'm':
            // The remainder by -1 is 0 in any case, and computing it for INT_MIN would be
            // undefined.
            return y == 0 || y == -1 ? 0 : x % y;
        case '&':
            return x & y;
        case '|':
            return x | y;
        case '^':
            return x ^ y;
        case '=':
            return x == y ? 1 : 0;
        case '<':
            return x < y ? 1 : 0;
        case '>':
            return x > y ? 1 : 0;
        case 'A':
            return x != 0 && y != 0 ? 1 : 0;
        default:  // 'O'
            return x != 0 || y != 0 ? 1 : 0;
    }
}

// A conversion such as %02d or %:-5x at at (after the %): where reading goes on.
std::size_t Convert(std::string& out, std::string_view text, std::size_t at, Machine& machine) {
    std::size_t end = at;
    // The colon lets - and + be flags, as without it they would be arithmetic codes.
    if (text[end] == ':') {
        ++end;
    }
    Conversion c;
    for (bool flag = true; flag && end < text.size();) {
        switch (text[end]) {
            case '#':
                c.alternate = true;
                break;
            case ' ':
                c.space = true;
                break;
            case '+':
                c.sign = true;
                break;
            case '-':
                c.left = true;
                break;
            case '0':
                c.zeros = true;
                break;
            default:
                flag = false;
                // Leaves the loop without stepping past the character, which may start the width,
                // the precision or the conversion.
                continue;
        }
        ++end;
    }
    if (end < text.size() && IsDigit(text[end])) {
        c.width = ReadNumber(text, end);
    }
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        ++end;
        c.precision = ReadNumber(text, end);
    }
    if (end >= text.size() || !IsOneOf(kConversions, text[end])) {
        // Sends the % and one character, pops nothing, and has the rest read as text: %5q comes
        // out unchanged, as %5 and then q.
        out += text.substr(at - 1, 2);
        return at + 1;
    }
    c.type = text[end];
    AppendConverted(out, c, machine.Pop());
    return end + 1;
}

}  // namespace

void AppendExpansion(std::string& out, std::string_view capability, int first, int second) {
    // Cutting at the first NUL lets '\0' stand for the end of the text in code and next below.
    std::string_view text = capability.substr(0, capability.find('\0'));
    Machine machine(first, second);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '%' && text[at] != '$') {
            std::size_t end = std::min(text.find_first_of("%$", at), text.size());
            out += text.substr(at, end - at);
            at = end;
            continue;
        }
        if (text[at] == '$') {
            std::size_t delay = DelayAt(text, at);
            if (delay == 0) {
                out += '$';
                ++at;
            } else {
                at += delay;  // for tputs, not the terminal
            }
            continue;
        }
        ++at;
        char code = at < text.size() ? text[at] : '\0';
        if (IsDigit(code) || IsOneOf(kConversionStarts, code)) {
            at = Convert(out, text, at, machine);
            continue;
        }
        // From here at is on the character after the code, so at - 2 is the %. After a lone % at
        // the end, at lies past the size and the loop stops.
        ++at;
        char next = at < text.size() ? text[at] : '\0';
        switch (code) {
            case '\0':
            case '%':
                out += '%';
                break;
            case 'c':
                out += static_cast<char>(static_cast<unsigned char>(machine.Pop()));
                break;
            case 's':
                machine.Pop();  // a number prints as nothing
                break;
            case 'p':
                if (next >= '1' && next <= '9') {
                    machine.Push(machine.Parameter(next));
                    ++at;
                } else {
                    out += text.substr(at - 2, 2);
                }
                break;
            case 'P':
            case 'g':
                if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
                    if (code == 'P') {
                        machine.Variable(next) = machine.Pop();
                    } else {
                        machine.Push(machine.Variable(next));
                    }
                    ++at;
                } else {
                    out += text.substr(at - 2, 2);
                }
                break;
            case '\'':
                if (next != '\0' && at + 1 < text.size() && text[at + 1] == '\'') {
                    // Through unsigned char, so that a byte above 127 is not pushed as a negative
                    // number.
                    machine.Push(static_cast<unsigned char>(next));
                    at += 2;
                } else {
                    out += text.substr(at - 2, 2);
                }
                break;
            case '{': {
                std::size_t end = at;
                int value = ReadNumber(text, end);
                // Needs at least one digit: %{} pushes nothing and is sent as text.
                if (end > at && end < text.size() && text[end] == '}') {
                    machine.Push(value);
                    at = end + 1;
                } else {
                    out += text.substr(at - 2, 2);
                }
                break;
            }
            case 'l':
                machine.Pop();
                machine.Push(0);  // the length of the empty string a number is
                break;
            case 'i':
                // Changes the parameters themselves, so values pushed earlier keep the old number.
                // With 4 and 9, %i%p1%d;%p2%dH gives 5;10H.
                ++machine.Parameter('1');
                ++machine.Parameter('2');
                break;
            case '?':
            // Nothing to do when run through: these marks matter only to SkipBranch.
            case ';':
                break;
            case 't':
                // A nonzero value reads on into the then part; zero jumps past the matching %e or
                // %;.
                if (machine.Pop() == 0) {
                    at = SkipBranch(text, at, true);
                }
                break;
            case 'e':
                // Reached at the end of a then part that was run, so everything up to the matching
                // %; is skipped, further %e parts included.
                at = SkipBranch(text, at, false);
                break;
            case '!':
                machine.Push(machine.Pop() == 0 ? 1 : 0);
                break;
            case '~':
                machine.Push(~machine.Pop());
                break;
            case '+':
            case '-':
            case '*':
            case '/':
            case 'm':
            case '&':
            case '|':
            case '^':
            case '=':
            case '<':
            case '>':
            case 'A':
            case 'O': {
                // The top of the stack is the right operand: %p1%{8}%- with 10 gives 10 - 8 = 2.
                int y = machine.Pop();
                int x = machine.Pop();
                machine.Push(Arithmetic(code, x, y));
                break;
            }
            default:
                out += text.substr(at - 2, 2);
                break;
        }
    }
}

}  // namespace vexaline
