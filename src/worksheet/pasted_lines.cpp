#include "worksheet/pasted_lines.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/number_entry.h"
#include "engine/operators.h"
#include "platform/cp437.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

constexpr char32_t kNoCharacter = 0xFFFD;
constexpr char32_t kMinusSign = 0x2212;

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x202F; }
// What may set off groups of thousands: a TAB never does, it ends the number.
bool isGroupBlank(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x202F; }
bool isDigitChar(char32_t c) { return c >= '0' && c <= '9'; }
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The characters of a UTF-8 line; a byte that starts no character becomes
// one that nothing accepts.
std::u32string decoded(std::string_view line) {
  std::u32string out;
  for (std::size_t i = 0; i < line.size();) {
    char32_t ch = 0;
    if (decodeUtf8(line, i, ch)) {
      out += ch;
    } else {
      out += kNoCharacter;
      ++i;
    }
  }
  return out;
}

std::string shownInCodePage(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c == '\t') c = ' ';
    if (isControl(c)) continue;
    const int byte = unicodeToCp437(c);
    if (byte > 0) out += static_cast<char>(byte);
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') + 1 - first);
}

// ASCII in capitals, or nothing when a character is not ASCII.
std::optional<std::string> upperAscii(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c >= 0x80) return std::nullopt;
    out += toUpperAscii(static_cast<char>(c));
  }
  return out;
}

// An operator at the start that takes a number and is followed by a blank:
// its text and where the number starts.
std::optional<std::pair<std::string, std::size_t>> leadingOperator(std::u32string_view u) {
  for (std::size_t length = std::min<std::size_t>(kOperatorWidth, u.size() - 1); length >= 1; --length) {
    if (!isBlank(u[length])) continue;
    const std::optional<std::string> op = upperAscii(u.substr(0, length));
    if (!op || !isValidOperator(*op)) continue;
    const OperatorClass cls = classifyOperator(*op);
    if (cls.isFunction || cls.isStore) continue;
    std::size_t next = length;
    while (next < u.size() && isBlank(u[next])) ++next;
    return std::pair{*op, next};
  }
  return std::nullopt;
}

// A number with groups of thousands from `from` on (an optional sign, 1 to
// 3 digits, then groups of a separator and three digits, the same separator
// each time; then a fraction and an exponent as they come): its text without
// the separators and its end. Nothing when the text there has no groups.
std::optional<std::pair<std::u32string, std::size_t>> groupedNumber(std::u32string_view u, std::size_t from) {
  std::size_t i = from;
  std::u32string out;
  if (i < u.size() && (u[i] == '+' || u[i] == '-' || u[i] == kMinusSign)) {
    out += u[i] == '+' ? U'+' : U'-';
    ++i;
  }
  const std::size_t digitsFrom = i;
  while (i < u.size() && isDigitChar(u[i])) out += u[i++];
  if (i == digitsFrom || i - digitsFrom > 3) return std::nullopt;
  char32_t separator = 0;
  int groups = 0;
  while (i + 3 < u.size() && (u[i] == ',' || isGroupBlank(u[i]))) {
    const char32_t sep = isGroupBlank(u[i]) ? U' ' : U',';
    if (separator != 0 && sep != separator) break;
    if (!isDigitChar(u[i + 1]) || !isDigitChar(u[i + 2]) || !isDigitChar(u[i + 3])) break;
    if (i + 4 < u.size() && isDigitChar(u[i + 4])) break;  // four digits make no group
    separator = sep;
    out.append(u.substr(i + 1, 3));
    i += 4;
    ++groups;
  }
  if (groups == 0) return std::nullopt;
  // The rest of the number runs to the next blank, as an ungrouped one does.
  while (i < u.size() && !isBlank(u[i])) out += u[i++];
  return std::pair{out, i};
}

// The label from what follows the number: the column after a TAB, or the
// text after blanks, up to a further TAB (the next column of a spreadsheet
// row is no part of it), with control characters and what code page 437 has
// not dropped, and the blanks at its ends.
LineTexts withLabel(LineTexts texts, std::u32string_view rest) {
  const auto text = std::find_if(rest.begin(), rest.end(), [](char32_t c) { return !isGroupBlank(c); });
  rest = rest.substr(static_cast<std::size_t>(text - rest.begin()));
  if (!rest.empty() && rest[0] == '\t') rest.remove_prefix(1);
  const std::string label = shownInCodePage(rest.substr(0, rest.find(U'\t')));
  std::copy_n(label.begin(), std::min<std::size_t>(label.size(), kLabelWidth), texts.label.begin());
  return texts;
}

constexpr PastedLine kRefused{PastedLine::Kind::Refused, {}};

}  // namespace

PastedLine parsePastedLine(std::string_view line) {
  std::u32string all = decoded(line);
  // A line with nothing to see in it (a form feed, say) is as good as empty.
  if (std::all_of(all.begin(), all.end(), [](char32_t c) { return isBlank(c) || isControl(c); })) return PastedLine{};
  const auto first = std::find_if_not(all.begin(), all.end(), isBlank);
  const auto last = std::find_if_not(all.rbegin(), all.rend(), isBlank).base();
  const std::u32string u(first, last);

  std::string op(1, '+');
  std::size_t at = 0;
  if (const auto leading = leadingOperator(u)) {
    op = leading->first;
    at = leading->second;
  } else if (u[0] == '-' || u[0] == kMinusSign) {
    op[0] = '-';
    at = 1;
  } else if (u[0] == '+') {
    at = 1;
  }

  std::u32string numberChars;
  std::size_t end = at;
  if (const auto grouped = groupedNumber(u, at)) {
    numberChars = grouped->first;
    end = grouped->second;
  } else {
    while (end < u.size() && !isBlank(u[end])) ++end;
    numberChars = u.substr(at, end - at);
  }
  if (!numberChars.empty() && numberChars[0] == kMinusSign) numberChars[0] = '-';
  if (numberChars.empty()) return kRefused;
  const std::optional<std::string> number = upperAscii(numberChars);
  // Not a number, or one longer than the cell.
  if (!number || !isValidNumber(*number) || number->size() > static_cast<std::size_t>(kNumberWidth)) return kRefused;

  LineTexts texts;
  std::copy(op.begin(), op.end(), texts.op.begin());
  std::copy(number->begin(), number->end(), texts.number.begin());
  return PastedLine{PastedLine::Kind::Line, withLabel(texts, std::u32string_view(u).substr(end))};
}

std::string shownInCodePage(std::string_view utf8) { return shownInCodePage(decoded(utf8)); }

std::vector<std::string_view> pastedTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace sumtrail
