#include "platform/terminal_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/terminal_probe.h"

namespace sumtrail::test {
namespace {

// TERM and the loaded terminal description as they were, put back however
// the test ends.
class DescriptionsLoaded : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* type = std::getenv("TERM");
    hadType_ = type != nullptr;
    if (hadType_) savedType_ = type;
  }
  void TearDown() override {
    releaseTerminalDescription();
    if (hadType_)
      ::setenv("TERM", savedType_.c_str(), 1);
    else
      ::unsetenv("TERM");
  }

 private:
  bool hadType_ = false;
  std::string savedType_;
};

// The terminal description of a type, loaded as the program loads its own.
bool loadDescription(const char* type) {
  releaseTerminalDescription();
  ::setenv("TERM", type, 1);
  std::string why;
  return terminalUsable(why);
}

// A screen of coloured text, line glyphs and blanks to the last column.
Page samplePage() {
  Page page{};
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenColumns; ++c) {
      Cell& cell = page[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      cell.attr = static_cast<std::uint8_t>(r % 2 == 0 ? 0x1F : 0x70 + r % 8);
      cell.ch = c < 20 ? static_cast<std::uint8_t>('A' + (r + c) % 26) : c < 30 ? 0xC4 : ' ';
    }
  return page;
}

// Everything a writer sends for a whole frame of the page.
std::string frame(TerminalWriter& writer, const Page& page) {
  writer.setSize(kScreenRows, kScreenColumns);
  writer.forget();
  writer.clearScreen();
  const Page before{};
  for (int r = 0; r < kScreenRows; ++r)
    writer.row(r, page[static_cast<std::size_t>(r)], before[static_cast<std::size_t>(r)], true);
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const bool sent = writer.flush(fds[1]);
  ::close(fds[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; sent && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  return bytes;
}

// A writer works out each look and numbered sequence once for the terminal
// it has loaded; loading another description must leave nothing of the last.
TEST_F(DescriptionsLoaded, AnotherDescriptionLoadedDrawsAsAWriterThatOnlyKnewIt) {
  const Page page = samplePage();
  ASSERT_TRUE(loadDescription("vt52"));
  TerminalWriter fresh;
  fresh.load(false);
  const std::string vt52 = frame(fresh, page);

  ASSERT_TRUE(loadDescription("xterm-256color"));
  TerminalWriter reloaded;
  reloaded.load(true);
  const std::string xterm = frame(reloaded, page);
  ASSERT_TRUE(loadDescription("vt52"));
  reloaded.load(false);
  EXPECT_TRUE(frame(reloaded, page) == vt52);
  EXPECT_NE(xterm, vt52) << "the two descriptions draw differently";
}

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
