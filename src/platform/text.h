// Text as the screen and the letter hold it: one Unicode character per cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexaline {

using Text = std::u32string;

// Text from a literal or from UTF-8 bytes that are known to be valid.
Text ToText(std::string_view utf8);

// Text from bytes that come from outside (files, the environment): UTF-8, where
// a byte sequence that is not valid UTF-8 reads as the code page 437 character
// of each byte.
Text DecodeExternalBytes(std::string_view bytes);

// The one UTF-8 decoder (utf8proc's): the valid sequence at the start of
// bytes, its length and character, or 0 when the bytes there are not valid
// UTF-8 (or the sequence is cut off). available must be at least 1.
std::size_t DecodeUtf8Sequence(const unsigned char* bytes, std::size_t available,
                               char32_t& character);
// Whether the bytes are the start of a valid sequence that they cut off, so
// that the bytes still to come may complete it.
bool IsCutUtf8Sequence(const unsigned char* bytes, std::size_t available);

// UTF-8 bytes of a text, as letters and the terminal receive them.
std::string ToUtf8(const Text& text);
void AppendUtf8(std::string& out, char32_t character);

// The character that code page 437 shows for a byte, as old DOS files mean it.
char32_t Cp437Character(unsigned char byte);

// Display width of a character in a cell of its own, from Unicode's tables
// (utf8proc): 1 for ordinary ones, 2 for wide ones (CJK, emoji); 0 for those
// that join the character before them into one (combining marks, the
// zero-width joiner, the vowels and finals of conjoining Hangul, the halves
// of a flag) and for other zero-width characters; -1 for controls and for
// code points that are no assigned character.
int CharacterWidth(char32_t character);

// The one character that Unicode composes base and mark into (the NFC of the
// pair: e and U+0301 give é), when it is one column wide; nothing otherwise.
std::optional<char32_t> ComposedCharacter(char32_t base, char32_t mark);

// The text without the blanks at its end (a field's value as it is kept).
Text WithoutTrailingBlanks(const Text& text);

// Upper case of a whole text (towupper for each character, so "müller" gives "MÜLLER").
Text ToUpper(const Text& text);

}  // namespace vexaline
