// libFuzzer target for the session file reader: whatever the bytes, the
// reader either refuses them with a reason or gives lines that it writes back
// and reads again unchanged, and the chooser's quick count agrees with it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "records/session.h"
#include "files/session_file.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sumtrail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The count must not depend on where the reads of a file happen to end.
  SessionLineCounter pieces;
  pieces.feed(text.substr(0, size / 2));
  pieces.feed(text.substr(size / 2));
  const int count = sessionFileLineCount(text);
  check(pieces.count() == count);

  ParsedSessionFile parsed = parseSessionFile(text);
  if (!parsed.ok) {
    check(!parsed.error.empty());
    return 0;
  }
  const std::int32_t lines = parsed.contents.lastLine + 1;
  check(lines == count);
  check(lines <= parsed.contents.lines.capacity);

  Session session;
  initSession(session);
  session.lines = std::move(parsed.contents.lines);
  session.lastLine = parsed.contents.lastLine;
  const std::string written = sessionFileText(session);
  const ParsedSessionFile again = parseSessionFile(written);
  check(again.ok && again.contents.lastLine == session.lastLine);
  check(again.contents.filledExtent == parsed.contents.filledExtent);
  for (std::int32_t i = 0; i < lines; ++i) {
    check(std::strcmp(again.contents.lines.op(i), session.lines.op(i)) == 0);
    check(std::strcmp(again.contents.lines.num(i), session.lines.num(i)) == 0);
    check(std::strcmp(again.contents.lines.label(i), session.lines.label(i)) == 0);
  }
  return 0;
}
