#include "options/kept_work.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "files/paths.h"
#include "files/recovery_file.h"
#include "files/typed_names.h"
#include "options/session_names.h"
#include "options/session_resume.h"
#include "platform/cp437.h"
#include "ui/messages.h"
#include "ui/yes_no_question.h"
#include "worksheet/recovery.h"
#include "worksheet/status_step.h"
#include "worksheet/undo.h"

namespace sumtrail {

namespace {

// A question leaves the 78th column of the message line to its answer.
constexpr std::size_t kQuestionColumns = kMessageColumns - 1;

// When a copy was written: "14:02" today; another day "Dec 17 14:02", or
// "Dec 17 2025" in another year; the month in English whatever the locale,
// as every other text of the program. Without the time of day (withTime
// false) "Dec 17".
std::string whenWritten(std::time_t written, bool withTime) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm then{};
  std::tm today{};
  if (::localtime_r(&written, &then) == nullptr || ::localtime_r(&now, &today) == nullptr) return "?";
  char time[8];
  std::snprintf(time, sizeof time, "%02d:%02d", then.tm_hour, then.tm_min);
  if (then.tm_year == today.tm_year && then.tm_yday == today.tm_yday) return time;
  std::string date = std::string(kMonths[then.tm_mon % 12]) + " " + std::to_string(then.tm_mday);
  if (then.tm_year != today.tm_year) return date + " " + std::to_string(then.tm_year + 1900);
  return withTime ? date + " " + time : date;
}

std::string linesText(int lines) { return std::to_string(lines) + (lines == 1 ? " line" : " lines"); }

// The question (UTF-8) with the name shortened in its middle to fit, as the
// title row shortens it; the rest of it stays whole.
std::string question(std::string_view before, const std::string& name, std::string_view after) {
  const std::size_t fixed = before.size() + after.size();
  const std::size_t room = fixed + 2 <= kQuestionColumns ? kQuestionColumns - fixed : 2;
  return cp437ToUtf8(before) + cutInMiddle(name, room).utf8() + cp437ToUtf8(after);
}

bool fitsWhole(std::string_view before, const std::string& name, std::string_view after) {
  return before.size() + name.size() + after.size() <= kQuestionColumns;
}

// A question about a kept copy: before, the name, then " (when, lines)" and
// after. A copy of another day gives up its time of day before its name is cut.
std::string questionAbout(std::string_view before, const std::string& name, const KeptTape& kept,
                          std::string_view after) {
  auto tail = [&](bool withTime) {
    return " (" + whenWritten(kept.written, withTime) + ", " + linesText(kept.lines) + ")" + std::string(after);
  };
  const std::string full = tail(true);
  return question(before, name, fitsWhole(before, name, full) ? full : tail(false));
}

std::string nameOf(const std::string& path) { return std::string(fileNamePart(path)); }

bool sameTape(const Session& s, const SessionFileContents& c) {
  if (c.lastLine != s.lastLine) return false;
  for (std::int32_t i = 0; i <= s.lastLine; ++i)
    if (lineTexts(s.lines, i) != lineTexts(c.lines, i)) return false;
  return true;
}

// What a restore says: "Restored unsaved changes to budget.st (37 lines).",
// or for an untitled session "Restored unsaved work (37 lines).". Kept
// halfway through a correction, the tape may hold a line the cells would
// refuse: it is named as a resume names it, after shorter words.
std::string restoredReport(std::string_view done, const std::string& name, int lines, const std::string& fault) {
  if (!name.empty()) return sessionReport(fault.empty() ? done : "Restored", name, lines, fault);
  const std::string count = " (" + linesText(lines) + ")";
  if (fault.empty()) return "Restored unsaved work" + count + ".";
  const std::string text = "Restored unsaved work" + count + "; " + fault;
  return fitToMessageLine(text.size() <= static_cast<std::size_t>(kMessageColumns) ? text
                                                                                   : "Restored unsaved work; " + fault);
}

// The kept tape takes the session's place under the session's own name, as
// unsaved work.
void adopt(Program& p, KeptTape& kept) {
  const std::string path = p.session.sessionPath;
  replaceSession(p, std::move(kept.contents), path);
  p.session.modified = true;
  startHistory(p, false);
}

}  // namespace

bool mayOpenSession(Program& p, const std::string& path, ColourRole role) {
  const pid_t holder = recoveryHolder(p, path);
  if (holder == 0) return true;
  return askYesNoUtf8(p,
                      question("", nameOf(path),
                               " is open in Sumtrail process " + std::to_string(holder) + ".  Open it anyway? (Y/N): "),
                      role, Answer::No);
}

std::string notOpenedReport(const std::string& path, std::string_view instead) {
  const std::string rest = " was not opened; " + std::string(instead);
  return fitToMessageLine(shortName(path, roomBeside(rest.size(), 12)) + rest);
}

void openKeptWork(Program& p, ColourRole role, std::string_view standing) {
  Session& s = p.session;
  RecoveryState& r = p.recovery;

  std::optional<KeptTape> recovered;
  std::string unreadable;
  if (!r.directory.empty()) {
    ClaimedSlot slot = claimRecoverySlot(p, true);
    if (slot.claim == SlotClaim::Locked) {
      // Its own recovery file is the other program's, and alive; the user
      // chose to open the session all the same.
      showMessage(p,
                  fitToMessageLine("No recovery file this time: Sumtrail process " + std::to_string(slot.holder) +
                                   " keeps the one of " + shortName(s.sessionPath, 24) + "."),
                  reportRole(role));
      return;
    }
    bool exists = false;
    KeptTape kept = slot.claim == SlotClaim::Taken ? readRecoveryFile(r.file, exists, s.lines.blockLimit) : KeptTape{};
    if (exists && !kept.ok) {
      unreadable = "Cannot read " + std::string(fileNamePart(r.file)) + ": " + kept.error;
    } else if (exists && !sameTape(s, kept.contents)) {
      recovered = std::move(kept);
    }
  }

  std::optional<KeptTape> copy;
  std::string copyName;  // code page 437, as the session's own name
  if (!s.sessionPath.empty()) {
    const EmergencyCopy newest = newestEmergencyCopy(fileSystemPath(s.sessionPath));
    if (!newest.copy.empty()) {
      KeptTape kept = readKeptSessionFile(newest.copy, s.lines.blockLimit);
      if (kept.ok && !sameTape(s, kept.contents)) {
        copy = std::move(kept);
        copyName = shownText(fileNamePart(newest.copy));
      }
    }
  }

  // One question, about the newest copy of the work.
  // An emergency copy is written as its run ends, after that run's last
  // recovery file: of the same second, it is the newer.
  const bool offerCopy = copy && (!recovered || copy->written >= recovered->written);
  if (offerCopy) {
    if (askYesNoUtf8(p, questionAbout("An emergency copy ", copyName, *copy, " exists.  Open it? (Y/N): "), role,
                     Answer::No)) {
      const int lines = copy->lines;
      adopt(p, *copy);
      showMessage(p, restoredReport("Opened the emergency copy", copyName, lines, firstValueFault(s)),
                  reportRole(role));
      return;
    }
  } else if (recovered) {
    const std::string ask =
        s.sessionPath.empty()
            ? questionAbout("Unsaved work", "", *recovered, " kept.  Restore it? (Y/N): ")
            : questionAbout("Unsaved changes to ", nameOf(s.sessionPath), *recovered, " kept.  Restore them? (Y/N): ");
    if (askYesNoUtf8(p, ask, role, Answer::No)) {
      const int lines = recovered->lines;
      adopt(p, *recovered);
      // The file is this run's now: a save or a quit removes it.
      r.owned = true;
      showMessage(p, restoredReport("Restored unsaved changes to", s.sessionPath, lines, firstValueFault(s)),
                  reportRole(role));
      return;
    }
  }
  // The file's own tape stays: what was said of it stands again, after what
  // cannot be read, which stands until the next key.
  if (!unreadable.empty()) {
    showUtf8Message(p, unreadable, ColourRole::Error);
    if (standing.empty()) return;
    p.keyboard.waitForKey();
  }
  if (!standing.empty()) showUtf8Message(p, standing, role);
}

}  // namespace sumtrail
