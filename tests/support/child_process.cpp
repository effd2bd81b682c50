/*
 * inChildAsNobody() puts a change of user in front of the function and hands both to inChild(),
 * which forks, collects the child's text and then reaps it.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sumtrail::test {

std::string inChild(const std::function<std::string()>& f) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string out = f();
    [[maybe_unused]] const ssize_t n = ::write(fds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[256];
  // Reads to the end before waiting, or a child with more text than the pipe holds would never
  // exit.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

std::string inChildAsNobody(const std::function<std::string()>& f) {
  return inChild([&] {
    // Groups go before the user, because after setuid the process may no longer change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      return std::string("could not become nobody");
    return f();
  });
}

}  // namespace sumtrail::test
