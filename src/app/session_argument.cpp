#include "app/session_argument.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <istream>

#include "options/session_names.h"
#include "platform/cp437.h"

namespace sumtrail {

namespace {

bool exists(const std::string& path, int& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return true;
  error = errno;
  return false;
}

// What saving under a typed name would have called it.
std::string withSessionExtension(std::string name) {
  if (hasExtension(name)) return name;
  const std::string_view tail = name.ends_with('.') ? kSessionExtension.substr(1) : kSessionExtension;
  return name + std::string(tail);
}

bool readAll(std::istream& in, std::string& text, std::string& why) {
  char buffer[8192];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSessionFileBytes) {
      why = "too large to be a session file";
      return false;
    }
  }
  if (in.bad()) {
    why = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace

SessionArgument readSessionArgument(std::string_view file, std::istream& standardInput) {
  SessionArgument argument;
  std::string text;
  std::string shown;  // the name the fault is reported under
  if (file == "-") {
    shown = "standard input";
    std::string why;
    if (!readAll(standardInput, text, why)) {
      argument.error = "Cannot resume " + shown + ": " + why;
      return argument;
    }
  } else {
    std::string path(file);
    int error = 0;
    const std::string_view name = fileNamePart(path);
    if (!exists(path, error) && error == ENOENT && !name.empty() && name != "." && name != "..") {
      path = withSessionExtension(path);
      argument.missing = !exists(path, error) && error == ENOENT;
    }
    shown = path;
    argument.nameShowable = utf8ToCp437(path, argument.path);
    if (argument.missing) {
      argument.error = "Cannot resume " + std::string(file) + ": " + std::strerror(ENOENT);
      argument.ok = true;
      return argument;
    }
    if (const FileOutcome read = readSessionFile(path, text); !read.ok) {
      argument.error = "Cannot resume " + shown + ": " + read.error;
      return argument;
    }
  }
  ParsedSessionFile parsed = parseSessionFile(text);
  if (!parsed.ok) {
    argument.error = "Cannot resume " + shown + ": " + parsed.error;
    return argument;
  }
  argument.contents = std::move(parsed.contents);
  argument.ok = true;
  return argument;
}

}  // namespace sumtrail
