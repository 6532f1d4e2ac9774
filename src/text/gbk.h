// GBK (code page 936) codec of our own, built from a generated table, so that the
// table files read the same on every machine and in every locale.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::text {

// Decodes GBK bytes to UTF-16. ASCII bytes map to themselves (NUL included); 0x80 is the
// euro sign as in code page 936. Every invalid or truncated sequence becomes one U+FFFD
// and decoding goes on after it, by this rule:
//  - 0xFF alone, or a lead byte (0x81-0xFE) at the end of the input: one U+FFFD;
//  - a lead byte followed by an ASCII byte (0x00-0x7F) that does not complete a code:
//    one U+FFFD for the lead byte alone, and the ASCII byte is decoded on its own;
//  - a lead byte followed by a non-ASCII byte (0x80-0xFF) is always taken as a pair:
//    its character, or one U+FFFD for both bytes when the pair has none.
std::u16string decodeGbk(std::string_view bytes);

// Encodes UTF-16 to GBK. A character without a GBK code becomes '?'; *ok, when given,
// tells whether every character had a code.
std::string encodeGbk(std::u16string_view text, bool* ok = nullptr);

// True when the character has a two-byte code in GBK (every Chinese character and
// full-width symbol of the code page).
bool hasDoubleByteCode(char16_t c);

// The character's code in the code page read as a signed 16-bit number: a double-byte
// code comes out negative, an ASCII character as itself, the euro sign as 128 (0x80),
// a character the code page lacks as 63 ('?').
std::int16_t ansiCode(char16_t c);

}  // namespace korvane::text
