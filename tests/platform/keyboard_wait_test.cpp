// The wait of work that listens to its own descriptors and to the keyboard
// at once (the print spooler's), on a keyboard without a descriptor.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>

#include <cerrno>
#include <vector>

#include "platform/keyboard.h"

namespace sumtrail::test {
namespace {

class NoKeys : public Keyboard {
 public:
  int readKey() override { return 0; }
  bool keyWaiting() override { return false; }
  void waitForKey() override {}
};

// poll fails at once, and for ever, on more descriptors than a process may
// have open: the wait says so instead of coming back as though one of them
// were ready, which had its caller wait again at once, for ever.
TEST(KeyboardWait, APollThatFailsComesBackWithItsError) {
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  std::vector<pollfd> tooMany(static_cast<std::size_t>(files.rlim_cur) + 1, pollfd{-1, POLLIN, 0});
  NoKeys keys;
  const KeyOrDescriptors woke = keys.waitForKeyOr(tooMany);
  EXPECT_FALSE(woke.key);
  EXPECT_EQ(woke.error, EINVAL);
}

}  // namespace
}  // namespace sumtrail::test
