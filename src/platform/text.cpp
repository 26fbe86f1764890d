#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include <locale.h>
#include <utf8proc.h>
#include <wctype.h>

namespace vexaline {

Text ToText(std::string_view utf8) {
    return DecodeExternalBytes(utf8);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t DecodeUtf8Sequence(const unsigned char* bytes, std::size_t available,
                               char32_t& character) {
    utf8proc_int32_t decoded = 0;
    utf8proc_ssize_t length =
        utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(available), &decoded);
    if (length <= 0) {
        return 0;
    }
    character = static_cast<char32_t>(decoded);
    return static_cast<std::size_t>(length);
}

bool IsCutUtf8Sequence(const unsigned char* bytes, std::size_t available) {
    char32_t ignored = 0;
    if (available == 0 || DecodeUtf8Sequence(bytes, available, ignored) != 0) {
        return false;
    }
    // Cut off where the missing bytes can complete it: the lowest or the highest
    // continuation byte fits every lead byte's range for the byte after it.
    constexpr std::array<unsigned char, 2> kFillers = {0x80, 0xBF};
    for (unsigned char filler : kFillers) {
        std::array<unsigned char, 4> completed{filler, filler, filler, filler};
        std::copy_n(bytes, std::min<std::size_t>(available, 3), completed.begin());
        std::size_t length = DecodeUtf8Sequence(completed.data(), completed.size(), ignored);
        if (length > available) {
            return true;
        }
    }
    return false;
}

Text DecodeExternalBytes(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (data[i] < 0x80) {
            text.push_back(data[i++]);  // ASCII, most of every text: a byte is a character
            continue;
        }
        char32_t character = 0;
        std::size_t length = DecodeUtf8Sequence(data + i, bytes.size() - i, character);
        if (length == 0) {
            character = Cp437Character(data[i]);
            length = 1;
        }
        text.push_back(character);
        i += length;
    }
    return text;
}

Text WithoutTrailingBlanks(const Text& text) {
    std::size_t lastNonBlank = text.find_last_not_of(U' ');
    return lastNonBlank == Text::npos ? Text() : text.substr(0, lastNonBlank + 1);
}

std::string ToUtf8(const Text& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        AppendUtf8(out, c);
    }
    return out;
}

namespace {

// Code page 437: the glyphs of the control range, then the upper half.
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
constexpr char16_t kHouse = 0x2302;  // what 127 shows

// Every glyph of code page 437 beyond ASCII, in order, to look one up.
constexpr std::array<char16_t, kLow.size() + kHigh.size() + 1> kSortedGlyphs = [] {
    std::array<char16_t, kLow.size() + kHigh.size() + 1> glyphs{};
    auto next = std::copy(kLow.begin(), kLow.end(), glyphs.begin());
    next = std::copy(kHigh.begin(), kHigh.end(), next);
    *next = kHouse;
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}();

// The screen shows these from old DOS files and for its own pointer.
bool IsCp437Glyph(char32_t character) {
    return character <= 0xFFFF && std::binary_search(kSortedGlyphs.begin(), kSortedGlyphs.end(),
                                                     static_cast<char16_t>(character));
}

}  // namespace

char32_t Cp437Character(unsigned char byte) {
    if (byte < 0x20) {
        return kLow[byte];
    }
    if (byte == 0x7F) {
        return kHouse;
    }
    if (byte < 0x80) {
        return byte;
    }
    return kHigh[byte - 0x80];
}

constexpr char32_t kFirstCombiningMark = 0x300;

int CharacterWidth(char32_t character) {
    if (character < 0x20 || (character >= 0x7F && character < 0xA0) || character > 0x10FFFF) {
        return -1;
    }
    // Below the combining marks every character takes one cell, and so does
    // every glyph of code page 437. Nearly all of the screen's text is one of
    // them, and answering without the tables keeps their pages out of memory.
    if (character < kFirstCombiningMark || IsCp437Glyph(character)) {
        return 1;
    }
    auto codePoint = static_cast<utf8proc_int32_t>(character);
    const utf8proc_property_t* property = utf8proc_get_property(codePoint);
    if (property->category == UTF8PROC_CATEGORY_CN || property->category == UTF8PROC_CATEGORY_CS) {
        return -1;  // no character: a terminal cannot know how wide it is
    }
    switch (property->boundclass) {
        // Joined to the character before them into one grapheme, whatever
        // their own width: a cell of their own would shift the row.
        case UTF8PROC_BOUNDCLASS_EXTEND:
        case UTF8PROC_BOUNDCLASS_SPACINGMARK:
        case UTF8PROC_BOUNDCLASS_ZWJ:
        case UTF8PROC_BOUNDCLASS_V:
        case UTF8PROC_BOUNDCLASS_T:
        case UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR:
            return 0;
        default:
            return utf8proc_charwidth(codePoint);
    }
}

std::optional<char32_t> ComposedCharacter(char32_t base, char32_t mark) {
    if (CharacterWidth(base) < 0 || CharacterWidth(mark) < 0) {
        return std::nullopt;
    }
    std::string pair;
    AppendUtf8(pair, base);
    AppendUtf8(pair, mark);
    constexpr auto kCanonical = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    std::array<utf8proc_int32_t, 16> decomposed{};
    utf8proc_ssize_t count =
        utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(pair.data()),
                           static_cast<utf8proc_ssize_t>(pair.size()), decomposed.data(),
                           static_cast<utf8proc_ssize_t>(decomposed.size()), kCanonical);
    if (count <= 0 || count > static_cast<utf8proc_ssize_t>(decomposed.size())) {
        return std::nullopt;
    }
    if (utf8proc_normalize_utf32(decomposed.data(), count, kCanonical) != 1) {
        return std::nullopt;
    }
    auto composed = static_cast<char32_t>(decomposed[0]);
    return CharacterWidth(composed) == 1 ? std::optional(composed) : std::nullopt;
}

Text ToUpper(const Text& text) {
    // ASCII, nearly every name typed, is upper-cased as every table does it,
    // without loading one (C.UTF-8's costs the program a fifth of its memory).
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; })) {
        Text upper = text;
        for (char32_t& c : upper) {
            if (c >= U'a' && c <= U'z') {
                c -= U'a' - U'A';
            }
        }
        return upper;
    }
    // The case table of C.UTF-8, whatever locale the user runs in, so that
    // "müller" gives "MÜLLER" also under LANG=C.
    static const locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    Text upper = text;
    for (char32_t& c : upper) {
        auto wide = static_cast<wint_t>(c);
        c = static_cast<char32_t>(utf8Locale != locale_t{} ? towupper_l(wide, utf8Locale)
                                                           : std::towupper(wide));
    }
    return upper;
}

}  // namespace vexaline
