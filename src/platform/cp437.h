// Code page 437, the character set of every text the program keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sumtrail {

// The Unicode character shown for a code page 437 byte (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t byte);
// The code page 437 byte of a Unicode character, or -1 when it has none.
int unicodeToCp437(char32_t ch);
// The byte a cell shows for a character code page 437 lacks where the
// terminal cannot show the character itself: "~" for the "…" of a
// shortened name (as short file names have it), "?" for any other.
std::uint8_t unicodeStandIn(char32_t ch);

std::string cp437ToUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t ch);

// Reads the UTF-8 character at s[i] and advances i past it. Strict: no
// overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut short.
bool decodeUtf8(std::string_view s, std::size_t& i, char32_t& out);
// A UTF-8 text as code page 437; false (and out untouched) when it is not
// valid UTF-8 or holds a character code page 437 lacks.
bool utf8ToCp437(std::string_view text, std::string& out);

}  // namespace sumtrail
