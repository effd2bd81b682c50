/*
 * Builds the CSV text in memory, converting each line's three texts to UTF-8 before quoting them,
 * while the result goes in unquoted.
 */
#include "app/session_csv.h"

#include <charconv>

#include "platform/cp437.h"

namespace sumtrail {

namespace {

// A line feed, as Unix tools expect (column, cut, awk); CSV readers take it
// as readily as CR LF.
constexpr std::string_view kRowEnd = "\n";

std::string shortest(double value) {
  // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters.
  // to_chars ignores the locale, so no decimal comma can split the field.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc{} ? std::string(text, end) : std::string();
}

}  // namespace

std::string csvField(std::string_view text) {
  // The empty check must precede front() and back(), which are undefined on an empty view.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    // 5" pipe becomes "5"" pipe".
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string sessionCsv(const Session& s) {
  std::string out(kCsvHeader);
  out += kRowEnd;
  // lastLine is inclusive; at -1 only the header is written.
  for (int i = 0; i <= s.lastLine; ++i) {
    out += std::to_string(i + 1);
    for (const std::string_view text : {s.lines.opText(i), s.lines.numText(i), s.lines.labelText(i)}) {
      out += ',';
      out += csvField(cp437ToUtf8(text));
    }
    out += ',';
    out += shortest(s.lines.result(i));
    out += kRowEnd;
  }
  return out;
}

}  // namespace sumtrail
