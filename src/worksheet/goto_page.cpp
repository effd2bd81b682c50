#include "worksheet/goto_page.h"

#include <algorithm>
#include <string>

#include "ui/answer_field.h"
#include "ui/messages.h"

namespace sumtrail {

namespace {
constexpr int kLongestPageAnswer = 12;
}  // namespace

std::optional<std::uint16_t> pageNumberOf(std::string_view answer) {
  std::uint32_t value = 0;
  for (char ch : answer) {
    if (ch < '0' || ch > '9') return std::nullopt;
    // Twelve digits would wrap a page number round to a small, valid one.
    value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(ch - '0'), 65535);
  }
  return static_cast<std::uint16_t>(value);
}

std::optional<std::uint16_t> askGotoPage(Program& p) {
  const Session& s = p.session;
  TextScreen& screen = p.screen;
  const TextPosition back = screen.getTextPosition();
  auto putBack = [&] { screen.setTextPosition(back.row, back.column); };

  showMessage(p, "Enter page number: ", ColourRole::WorksheetMessage);
  std::string answer;
  if (readAnswer(p, answer, kLongestPageAnswer, "", ColourRole::WorksheetMessage) == AnswerEnd::Cancelled) {
    showMessage(p, "", ColourRole::Cleared);
    putBack();
    return std::nullopt;
  }
  const std::optional<std::uint16_t> page = pageNumberOf(answer);
  if (!page) {
    showMessage(p, "Not a valid page number: \"" + answer + "\"", ColourRole::WorksheetMessage);
    putBack();
    // The message stands until a key is pressed; that key is left for the
    // editor to act on.
    p.keyboard.waitForKey();
    showMessage(p, "", ColourRole::Cleared);
    putBack();
    return std::nullopt;
  }
  showMessage(p, "", ColourRole::Cleared);
  if (*page == 0 || *page > s.pageCount || *page == s.cursor.page) {
    putBack();
    return std::nullopt;
  }
  return page;
}

}  // namespace sumtrail
