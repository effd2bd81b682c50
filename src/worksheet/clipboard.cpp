/*
 * Both copy commands build their text from the session without changing it, then pass it to one
 * helper that fills the clipboard before showing the message. They share the number formatting, so
 * a result copied alone reads the same as in the tape's result column.
 */
#include "worksheet/clipboard.h"

#include <charconv>
#include <cmath>

#include "engine/recalc.h"
#include "platform/cp437.h"
#include "ui/messages.h"

namespace sumtrail {

namespace {

// Only the message is fitted to the line; the clipboard gets the text whole.
void copyAndSay(Program& p, const std::string& text, const std::string& message) {
  p.screen.copyToClipboard(text);
  showUntilKey(p, fitToMessageLine(message), ColourRole::WorksheetNote);
}

}  // namespace

std::string plainDecimal(double value) {
  if (value == 0) return "0";  // -0 too
  char text[64];
  const double size = std::fabs(value);
  // NaN fails both comparisons and takes the general form, as infinity does.
  const bool fixed = size >= 1e-6 && size < 1e21;
  const auto [end, ec] = fixed ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                               : std::to_chars(text, text + sizeof text, value);
  return ec == std::errc{} ? std::string(text, end) : std::string();
}

std::string tapeAsText(const Session& s) {
  std::string out = "operator\tnumber\tlabel\tresult\n";
  // The bound is inclusive: lastLine is an index, and -1 (no lines) leaves just the header row.
  for (std::int32_t i = 0; i <= s.lastLine; ++i) {
    out += cp437ToUtf8(s.lines.opText(i));
    out += '\t';
    out += cp437ToUtf8(s.lines.numText(i));
    out += '\t';
    out += cp437ToUtf8(s.lines.labelText(i));
    out += '\t';
    out += plainDecimal(resultAfter(s, i));
    out += '\n';
  }
  return out;
}

void copyResultToClipboard(Program& p) {
  const Session& s = p.session;
  const std::string value = plainDecimal(resultAfter(s, s.cursor.line));
  copyAndSay(p, value, "Copied " + value + " to the clipboard.");
}

void copyTapeToClipboard(Program& p) {
  const int lines = p.session.lastLine + 1;
  if (lines == 0) {
    showUntilKey(p, "There is nothing to copy.", ColourRole::WorksheetMessage);
    return;
  }
  copyAndSay(p, tapeAsText(p.session),
             "Copied the tape (" + std::to_string(lines) + (lines == 1 ? " line" : " lines") + ") to the clipboard.");
}

}  // namespace sumtrail
