// Running a piece of a test in a child process, for what must not touch the
// test process itself: lowered limits, another user, signals left at default.
#pragma once

#include <functional>
#include <string>

namespace sumtrail::test {

// Runs f in a forked child and returns the text it returned, passed back
// through a pipe.
std::string inChild(const std::function<std::string()>& f);

// Runs f in a forked child as the user nobody (65534), as another user on
// the machine; only root can. Returns f's text, or why the child could not
// become nobody.
std::string inChildAsNobody(const std::function<std::string()>& f);

}  // namespace sumtrail::test
