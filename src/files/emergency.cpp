// The session is written beside its file as NAME.save (or untitled.st.save in
// the working directory for a session never saved), never over an existing
// file: NAME.save.1, NAME.save.2, ... follow. When that directory cannot take
// the file, the working directory and then the home directory are tried, so
// unsaved work is lost only when no place at all can be written. The copy is
// as private as the session file; a session never saved gets 0600, since
// nobody has chosen to share it.
#include "files/emergency.h"

#include <string>
#include <vector>

#include "files/file_checks.h"
#include "files/paths.h"
#include "files/safe_write.h"
#include "files/session_file.h"
#include "platform/cp437.h"

namespace sumtrail {

namespace {

constexpr std::string_view kUntitled = "untitled.st";
constexpr unsigned kPrivate = 0600;

unsigned permissionsOf(const std::string& path) {
  if (path.empty()) return kPrivate;
  const FileFacts facts = fileFacts(path);
  return facts.kind == FileKind::Missing ? kPrivate : facts.permissions;
}

}  // namespace

void emergencySave(const Session& session) {
  if (!session.modified) return;
  const std::string text = sessionFileText(session);

  const std::string path = cp437ToUtf8(session.sessionPath);
  const std::string name(path.empty() ? kUntitled : fileNamePart(path));
  std::vector<std::string> bases;
  bases.push_back(path.empty() ? name : path);
  if (bases.front() != name) bases.push_back(name);
  if (const std::string home = homeDirectory(); !home.empty()) bases.push_back(home + "/" + name);

  const unsigned permissions = permissionsOf(path);
  std::string written;
  for (const std::string& base : bases)
    if (writeEmergencyFile(base, text, written, permissions).ok) return;
}

}  // namespace sumtrail
