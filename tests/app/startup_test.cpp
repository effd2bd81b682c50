/*
 * Drives the program through its start-up screens, which three keys pass, and checks that the
 * first worksheet lines are allocated just after them. If that fails, a message stands until one
 * more key ends the program.
 */
#include <gtest/gtest.h>

#include "support/program_driver.h"

namespace sumtrail {
namespace {

TEST(Startup, TooLittleMemoryEndsAfterTheStartupScreensWithOneKey) {
  test::ProgramDriver d;
  // Set before start(), since the third key already triggers the allocation.
  d.program().session.lines.blockLimit = 100;  // not even 20 operator slots fit
  d.start("<Enter><F1>x");
  EXPECT_FALSE(d.exited());
  EXPECT_EQ(d.output(), "Insufficient memory to start.  Strike any key to exit.\n");
  d.type("<Down>");
  EXPECT_TRUE(d.exited());
}

TEST(Startup, FirstLinesAreAllocatedAfterTheStartupScreens) {
  test::ProgramDriver d;
  d.start("ab");
  EXPECT_EQ(d.session().lines.capacity, 0) << "nothing is allocated while the start-up screens show";
  d.type("c");
  EXPECT_GE(d.session().lines.capacity, 20);
  EXPECT_EQ(d.output(), "");
}

}  // namespace
}  // namespace sumtrail
