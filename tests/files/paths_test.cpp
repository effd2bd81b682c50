/*
 * Checks how a path is split into name and directory: a bare name lies in ".", a file in the root
 * keeps "/", and a trailing slash leaves the name empty.
 */
#include "files/paths.h"

#include <gtest/gtest.h>

namespace sumtrail::test {
namespace {

TEST(PathParts, NameAndDirectory) {
  struct Case {
    const char* path;
    const char* name;
    const char* directory;
  };
  for (const Case& c : {Case{"budget.st", "budget.st", "."}, Case{"tapes/budget.st", "budget.st", "tapes"},
                        Case{"/budget.st", "budget.st", "/"}, Case{"/a/b/", "", "/a/b"}}) {
    EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(directoryPart(c.path), c.directory) << c.path;
  }
}

}  // namespace
}  // namespace sumtrail::test
