// Character tests on the bytes of the text slots, independent of the locale
// (the C library's isdigit is not, and takes no plain char).
#pragma once

namespace sumtrail {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace sumtrail
