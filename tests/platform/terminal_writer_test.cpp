#include "platform/terminal_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace sumtrail::test {
namespace {

// A terminal of the test's own, left non-blocking as an earlier program
// may leave one: the program's end and the reader's end.
class NonBlockingTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    reader = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::grantpt(reader), 0);
    ASSERT_EQ(::unlockpt(reader), 0);
    terminal = ::open(::ptsname(reader), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(terminal, 0);
    termios modes{};
    ::tcgetattr(terminal, &modes);
    ::cfmakeraw(&modes);
    ::tcsetattr(terminal, TCSANOW, &modes);
  }
  void TearDown() override {
    if (terminal >= 0) ::close(terminal);
    if (reader >= 0) ::close(reader);
  }

  int reader = -1;
  int terminal = -1;
};

TEST_F(NonBlockingTerminal, ASlowReaderGetsTheWholeFrame) {
  std::string frame;
  for (int i = 0; frame.size() < 200000; ++i)
    frame += "\x1b[" + std::to_string(i % 25 + 1) + ";1Hrow " + std::to_string(i);
  std::string received;
  std::thread slowReader([&] {
    // Far behind at first, so the terminal's buffer fills up; then a little
    // at a time.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (received.size() < frame.size()) {
      pollfd readable{reader, POLLIN, 0};
      if (::poll(&readable, 1, 2000) <= 0) break;
      char buffer[512];
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  TerminalWriter writer;
  writer.send(frame);
  EXPECT_TRUE(writer.flush(terminal));
  slowReader.join();
  EXPECT_EQ(received.size(), frame.size());
  EXPECT_TRUE(received == frame) << "the frame arrived changed";
}

TEST_F(NonBlockingTerminal, OneThatIsGoneLosesTheFrameAndSaysSo) {
  ::close(reader);
  reader = -1;
  TerminalWriter writer;
  writer.send("lost");
  EXPECT_FALSE(writer.flush(terminal));
}

}  // namespace
}  // namespace sumtrail::test
