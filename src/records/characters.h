// Character tests on the bytes of the text slots, independent of the locale
// (the C library's isdigit is not, and takes no plain char).
#pragma once

namespace sumtrail {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Operator and number texts are kept in capitals; only ASCII letters change.
constexpr char toUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr int toUpperAscii(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace sumtrail
