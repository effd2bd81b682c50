/*
 * Decodes a message one character at a time and spells out what a terminal might act on before the
 * line reaches the stream.
 */
#include "app/error_report.h"

#include <cstdio>
#include <ostream>

#include "platform/cp437.h"

namespace sumtrail {

std::string visibleText(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    char32_t ch = 0;
    char shown[16];
    if (!decodeUtf8(text, i, ch)) {
      std::snprintf(shown, sizeof shown, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[start])));
      out += shown;
      // Gives up one byte only, wherever decodeUtf8 left i: the bytes FF 41 become \xFF and then
      // A.
      i = start + 1;
    } else if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F)) {
      std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(ch));
      out += shown;
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

void reportError(std::ostream& err, std::string_view message) { err << "sumtrail: " << visibleText(message) << "\n"; }

}  // namespace sumtrail
