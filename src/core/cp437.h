// Code page 437, the character set of every text the program keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sumtrail {

// The Unicode character shown for a code page 437 byte (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t byte);
// The code page 437 byte of a Unicode character, or -1 when it has none.
int unicodeToCp437(char32_t ch);

std::string cp437ToUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t ch);

}  // namespace sumtrail
