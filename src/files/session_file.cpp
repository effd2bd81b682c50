#include "files/session_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/number_entry.h"
#include "engine/operators.h"
#include "platform/cp437.h"

namespace sumtrail {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The next line of text without its line end (LF or CR LF); text moves past it.
std::string_view takeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

struct FileLine {
  std::string op, number, label;  // code page 437
};

std::string lineFault(int lineNumber, std::string_view what) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

std::string codePoint(char32_t ch) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (char32_t v = ch; v != 0 || digits.size() < 4; v >>= 4) digits.insert(digits.begin(), kHex[v & 15]);
  return "U+" + digits;
}

void upperCaseLetters(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// One worksheet line of the file (without its line end) into code page 437
// texts; an empty result means the line is acceptable.
std::string parseLine(std::string_view raw, int lineNumber, FileLine& out) {
  const auto tabs = std::count(raw.begin(), raw.end(), '\t');
  if (tabs != 2)
    return lineFault(lineNumber, std::to_string(tabs + 1) + (tabs == 0 ? " field" : " fields") +
                                     ", 3 expected: operator TAB number TAB label");
  std::vector<std::string> fields(1);
  std::size_t i = 0;
  while (i < raw.size()) {
    char32_t ch;
    if (!decodeUtf8(raw, i, ch)) return lineFault(lineNumber, "not valid UTF-8");
    if (ch == U'\t') {
      fields.emplace_back();
      continue;
    }
    const int byte = unicodeToCp437(ch);
    if (byte <= 0) return lineFault(lineNumber, "character " + codePoint(ch) + " cannot be stored");
    fields.back() += static_cast<char>(byte);
  }
  struct Limit {
    const std::string& text;
    std::size_t width;
    const char* name;
  };
  for (const Limit& l : {Limit{fields[0], kOperatorWidth, "operator"}, Limit{fields[1], kNumberWidth, "number"},
                         Limit{fields[2], kLabelWidth, "label"}}) {
    if (l.text.size() > l.width)
      return lineFault(lineNumber, std::string(l.name) + " longer than " + std::to_string(l.width) + " characters");
  }
  // Operator and number cells hold capitals, as the editor makes them.
  upperCaseLetters(fields[0]);
  upperCaseLetters(fields[1]);
  if (!isValidOperator(fields[0])) return lineFault(lineNumber, "not a valid operator \"" + fields[0] + "\"");
  // Evaluating ZAP replaces the whole session with a blank one, so a tape
  // holding it could never be resumed; the program never saves one.
  if (fields[0] == "ZAP") return lineFault(lineNumber, "ZAP cannot be part of a saved session");
  if (!isValidNumber(fields[1])) return lineFault(lineNumber, "not a valid number \"" + fields[1] + "\"");
  out = FileLine{std::move(fields[0]), std::move(fields[1]), std::move(fields[2])};
  return {};
}

// Capacity for n lines: at least three free lines after them, in the steps
// the store grows by (20, then 10 at a time), never past the store's bound.
std::uint16_t capacityFor(int lineCount) {
  int capacity = 20;
  while (capacity < lineCount + 3 && capacity + 10 <= kMaxSessionFileLines) capacity += 10;
  return static_cast<std::uint16_t>(capacity);
}

}  // namespace

std::string sessionFileText(const Session& s) {
  std::string out(kSessionFileHeader);
  out += '\n';
  for (std::int32_t i = 0; i <= s.lastLine && i < s.lines.capacity; ++i) {
    out += cp437ToUtf8(s.lines.opText(i));
    out += '\t';
    out += cp437ToUtf8(s.lines.numText(i));
    out += '\t';
    out += cp437ToUtf8(s.lines.labelText(i));
    out += '\n';
  }
  return out;
}

ParsedSessionFile parseSessionFile(std::string_view text, std::size_t blockLimit) {
  ParsedSessionFile result;
  auto fail = [&](std::string error) {
    result.error = std::move(error);
    return std::move(result);
  };
  if (text.size() > kMaxSessionFileBytes) return fail("the file is too large to be a session");
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.empty()) return fail("the file is empty");

  std::vector<FileLine> lines;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::string_view raw = takeLine(text);
    ++lineNumber;
    if (lineNumber == 1) {
      if (raw != kSessionFileHeader) return fail(lineFault(1, "not a Sumtrail session file"));
      continue;
    }
    if (lineNumber - 1 > kMaxSessionFileLines)
      return fail(lineFault(lineNumber, "more than " + std::to_string(kMaxSessionFileLines) + " lines"));
    FileLine line;
    if (std::string fault = parseLine(raw, lineNumber, line); !fault.empty()) return fail(std::move(fault));
    lines.push_back(std::move(line));
  }

  const int count = static_cast<int>(lines.size());
  SessionFileContents& c = result.contents;
  c.lines.blockLimit = blockLimit;
  if (!growStore(c.lines, capacityFor(count))) return fail("not enough memory for " + std::to_string(count) + " lines");
  for (int i = 0; i < count; ++i) {
    std::memcpy(c.lines.op(i), lines[i].op.data(), lines[i].op.size());
    std::memcpy(c.lines.num(i), lines[i].number.data(), lines[i].number.size());
    std::memcpy(c.lines.label(i), lines[i].label.data(), lines[i].label.size());
  }
  c.lastLine = count - 1;
  c.pageCount = pagesFor(c.lastLine);
  c.filledExtent = lastFilledCell(c.lines, c.lastLine);
  result.ok = true;
  return result;
}

int sessionFileLineCount(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (takeLine(text) != kSessionFileHeader) return -1;
  int lines = 0;
  for (; !text.empty(); ++lines) takeLine(text);
  return lines;
}

std::string_view fileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string directoryPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace sumtrail
