#include "files/session_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/number_entry.h"
#include "engine/operand_cache.h"
#include "engine/operators.h"
#include "platform/cp437.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Empty lines at the end of a file are what editors and pastes leave
// behind; they hold no worksheet line.
std::string_view withoutTrailingEmptyLines(std::string_view text) {
  for (;;) {
    std::string_view body = text;
    if (body.ends_with('\n')) body.remove_suffix(1);
    const std::size_t end = body.rfind('\n');
    const std::string_view last = end == std::string_view::npos ? body : body.substr(end + 1);
    if (!last.empty() && last != "\r") return text;
    if (text.empty()) return text;
    text = end == std::string_view::npos ? std::string_view() : body.substr(0, end + 1);
  }
}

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

// A character a session cannot hold, as itself and by its number ("€
// (U+20AC)"), since it may not show, or show like another; a control
// character by its number alone.
std::string unstorable(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return codePoint(ch);
  std::string text;
  appendUtf8(text, ch);
  return text + " (" + codePoint(ch) + ")";
}

// A field quoted in a fault, in UTF-8 as the file has it. Appended piece by
// piece: GCC 12 at -O2 misreads a concatenation of literal and temporary.
std::string quoted(std::string_view field) {
  std::string text(1, '"');
  text += cp437ToUtf8(field);
  text += '"';
  return text;
}

void upperCaseLetters(std::string& text) {
  for (char& c : text) c = toUpperAscii(c);
}

// One worksheet line of the file (without its line end) into code page 437
// texts; an empty result means the line is acceptable.
std::string parseLine(std::string_view raw, int lineNumber, LineShapes shapes, FileLine& out) {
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
    if (byte <= 0) return lineFault(lineNumber, unstorable(ch) + " cannot be stored; file otherwise intact");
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
  if (!isValidOperator(fields[0])) return lineFault(lineNumber, "not a valid operator " + quoted(fields[0]));
  // Evaluating ZAP replaces the whole session with a blank one, so a tape
  // holding it could never be resumed; the program never saves one.
  if (fields[0] == "ZAP") return lineFault(lineNumber, "ZAP cannot be part of a saved session");
  if (!isValidNumber(fields[1])) return lineFault(lineNumber, "not a valid number " + quoted(fields[1]));
  // Shapes the worksheet never keeps: evaluation would pass over the number.
  if (!fields[1].empty() && shapes == LineShapes::Saved) {
    const OperatorClass cls = classifyOperator(fields[0]);
    if (cls.isFunction || cls.isStore)
      return lineFault(lineNumber, cp437ToUtf8(fields[0]) + " takes no number, " + quoted(fields[1]) + " given");
    if (fields[0].empty()) return lineFault(lineNumber, "number " + quoted(fields[1]) + " without an operator");
  }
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

ParsedSessionFile parseSessionFile(std::string_view text, std::size_t blockLimit, LineShapes shapes) {
  ParsedSessionFile result;
  auto fail = [&](std::string error) {
    result.error = std::move(error);
    return std::move(result);
  };
  if (text.size() > kMaxSessionFileBytes) return fail("the file is too large to be a session");
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  text = withoutTrailingEmptyLines(text);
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
    if (std::string fault = parseLine(raw, lineNumber, shapes, line); !fault.empty()) return fail(std::move(fault));
    lines.push_back(std::move(line));
  }

  const int count = static_cast<int>(lines.size());
  SessionFileContents& c = result.contents;
  c.lines.blockLimit = blockLimit;
  if (!growStore(c.lines, capacityFor(count))) return fail("not enough memory for " + std::to_string(count) + " lines");
  for (int i = 0; i < count; ++i) {
    LineTexts texts;
    std::memcpy(texts.op.data(), lines[i].op.data(), lines[i].op.size());
    std::memcpy(texts.number.data(), lines[i].number.data(), lines[i].number.size());
    std::memcpy(texts.label.data(), lines[i].label.data(), lines[i].label.size());
    setLineTexts(c.lines, i, texts);
  }
  c.lastLine = count - 1;
  c.pageCount = pagesFor(c.lastLine);
  c.filledExtent = lastFilledCell(c.lines, c.lastLine);
  result.ok = true;
  return result;
}

void SessionLineCounter::feed(std::string_view piece) {
  while (!piece.empty() && !done()) {
    const std::size_t end = piece.find('\n');
    const std::string_view part = piece.substr(0, end);
    if (inHeader_) {
      // Long enough for a byte order mark, the header and a CR; anything
      // longer is no header.
      if (header_.size() + part.size() > kByteOrderMark.size() + kSessionFileHeader.size() + 1) {
        noSession_ = true;
        return;
      }
      header_.append(part);
    } else if (!part.empty()) {
      // A line holds text unless it is empty or a lone CR (a CR LF line end).
      if (lineBytes_ == 0) lineStartsWithCr_ = part.front() == '\r';
      lineBytes_ += part.size();
      lineHasText_ = lineBytes_ > 1 || !lineStartsWithCr_;
    }
    if (end == std::string_view::npos) return;
    piece.remove_prefix(end + 1);
    endLine();
  }
}

void SessionLineCounter::endLine() {
  if (inHeader_) {
    std::string_view header = header_;
    if (header.starts_with(kByteOrderMark)) header.remove_prefix(kByteOrderMark.size());
    if (header.ends_with('\r')) header.remove_suffix(1);
    noSession_ = header != kSessionFileHeader;
    inHeader_ = false;
    return;
  }
  ++lines_;
  // Empty lines count only once a line with text follows them.
  if (lineHasText_) counted_ = lines_;
  lineHasText_ = false;
  lineBytes_ = 0;
}

bool SessionLineCounter::done() const { return noSession_ || counted_ > kMaxSessionFileLines; }

int SessionLineCounter::count() {
  if (!done() && (inHeader_ || lineBytes_ > 0)) endLine();
  if (noSession_) return -1;
  return counted_ > kMaxSessionFileLines ? kMaxSessionFileLines + 1 : counted_;
}

int sessionFileLineCount(std::string_view text) {
  SessionLineCounter counter;
  counter.feed(text);
  return counter.count();
}

}  // namespace sumtrail
