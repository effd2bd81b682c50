#include "files/file_checks.h"

#include <sys/stat.h>

#include <cerrno>

namespace sumtrail {

FileFacts fileFacts(const std::string& path) {
  struct stat st {};
  FileFacts facts;
  if (::stat(path.c_str(), &st) != 0) {
    facts.error = errno;
    return facts;
  }
  facts.kind = S_ISREG(st.st_mode) ? FileKind::Regular : S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
  facts.modified = st.st_mtime;
  facts.permissions = st.st_mode & 0777;
  return facts;
}

bool fileExists(const std::string& path) { return fileFacts(path).kind != FileKind::Missing; }

}  // namespace sumtrail
