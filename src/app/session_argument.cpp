/*
 * Turns the FILE argument into session contents or a fault message. A name is settled first, then
 * read, then parsed; standard input skips the naming. A step that fails returns at once with ok
 * still false, but a file that does not exist returns ok with error filled in too, so missing must
 * be looked at before contents.
 */
#include "app/session_argument.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_checks.h"
#include "files/paths.h"
#include "options/session_names.h"
#include "platform/cp437.h"

namespace sumtrail {

namespace {

bool exists(const std::string& path, int& error) {
  error = fileFacts(path).error;
  return error == 0;
}

// What saving under a typed name would have called it.
std::string withSessionExtension(std::string name) {
  if (hasExtension(name)) return name;
  // A name ending in a dot takes the extension without its own dot: "budget." becomes "budget.st".
  const std::string_view tail = name.ends_with('.') ? kSessionExtension.substr(1) : kSessionExtension;
  return name + std::string(tail);
}

}  // namespace

SessionArgument readSessionArgument(std::string_view file, int standardInput) {
  SessionArgument argument;
  std::string text;
  std::string shown;  // the name the fault is reported under
  if (file == "-") {
    shown = "standard input";
    if (const FileOutcome read = readSessionStream(standardInput, text); !read.ok) {
      argument.error = "Cannot resume " + shown + ": " + read.error;
      return argument;
    }
  } else {
    std::string path(file);
    int error = 0;
    const std::string_view name = fileNamePart(path);
    // Only ENOENT leads to the second try; after another error the name stays as given and the
    // read below reports the fault.
    if (!exists(path, error) && error == ENOENT && !name.empty() && name != "." && name != "..") {
      path = withSessionExtension(path);
      argument.missing = !exists(path, error) && error == ENOENT;
    }
    shown = path;
    // A name that does not convert is no fault here: the file is still read by its unconverted
    // path.
    argument.nameShowable = utf8ToCp437(path, argument.path);
    if (argument.missing) {
      argument.directory = directoryStateOf(path);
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
  argument.shownName = shown;
  argument.ok = true;
  return argument;
}

std::string unsavableWarning(std::string_view path, DirectoryState directory, std::size_t width) {
  constexpr std::string_view kConsequence = "; the session cannot be saved there.";
  // The ending is 36 characters, so a width of 80 leaves 44 for the directory; the min keeps a
  // width under 36 from wrapping round, giving 0.
  const std::size_t room = width == std::string::npos ? width : width - std::min(width, kConsequence.size());
  return directoryStateText(directoryPart(path), directory, room) + std::string(kConsequence);
}

}  // namespace sumtrail
