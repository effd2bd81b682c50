#include "files/print_spooler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/stub_spooler.h"

namespace sumtrail::test {
namespace {

TEST(PrintSpooler, LpGetsTheWholeTextOnItsInputAndItsFirstLineIsTheAnswer) {
  StubSpooler spooler;
  spooler.install("lp", "request id is desk-7 (1 file(s))\\nsecond line\\n", "");
  const std::string text = std::string(200000, 'x') + "\n\f";  // more than a pipe holds
  const SpoolOutcome outcome = sendToSpooler(text);
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "request id is desk-7 (1 file(s))");
  EXPECT_EQ(spooler.received(), text);
  EXPECT_EQ(spooler.arguments(), "0\n") << "lp is given no arguments: LPDEST and PRINTER choose the printer";
}

TEST(PrintSpooler, LprIsUsedWhenThereIsNoLp) {
  StubSpooler spooler;
  spooler.install("lpr", "", "");
  const SpoolOutcome outcome = sendToSpooler("one line\n");
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "lpr (no request id)");
  EXPECT_EQ(spooler.received(), "one line\n");
}

TEST(PrintSpooler, FailuresSayWhyNothingWasPrinted) {
  struct Case {
    const char* output;
    const char* errors;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"", "lp: The printer or class does not exist.\\nmore\\n", 1, "lp: The printer or class does not exist."},
      {"", "", 3, "lp ended with status 3."},
      {"only output\\n", "", 2, "only output"},
      {"", "", -9, "lp was ended by signal 9."},
  };
  for (const Case& c : cases) {
    StubSpooler spooler;
    spooler.install("lp", c.output, c.errors, c.status);
    const SpoolOutcome outcome = sendToSpooler("text\n");
    EXPECT_FALSE(outcome.ok) << c.message;
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(PrintSpooler, NoSpoolerOnThePathIsReported) {
  StubSpooler spooler;
  const SpoolOutcome outcome = sendToSpooler("text\n");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, kNoSpoolerMessage);
}

TEST(PrintSpooler, ASpoolerThatStopsReadingEarlyIsAFailureNotACrash) {
  StubSpooler spooler;
  // A spooler that reads nothing and succeeds: the rest of the text had
  // nowhere to go.
  const std::string path = std::string(std::getenv("PATH")) + "/lp";
  writeFile(path, "#!/bin/sh\nexec 0<&-\nexit 0\n");
  ::chmod(path.c_str(), 0755);
  const SpoolOutcome outcome = sendToSpooler(std::string(1 << 20, 'x'));
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "lp did not take the whole listing: Broken pipe");
}

// poll fails at once, and for ever, on descriptors it cannot take, as on
// more than a process may have open.
TEST(PrintSpooler, AWaitThatCannotPollEndsAsFailedInsteadOfReturningAsReady) {
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  std::vector<pollfd> tooMany(static_cast<std::size_t>(files.rlim_cur) + 1, pollfd{-1, POLLIN, 0});
  const SpoolerWaitEnd waited = waitForSpoolerOnly(tooMany);
  EXPECT_EQ(waited.kind, SpoolerWaitEnd::Failed);
  EXPECT_EQ(waited.error, EINVAL);
}

TEST(PrintSpooler, AFailedWaitEndsTheSpoolerAndSaysWhy) {
  StubSpooler spooler;
  spooler.installStuck("lp", true);
  int waits = 0;
  std::vector<pid_t> started;
  const SpoolOutcome outcome = sendToSpooler("text\n", [&](std::span<pollfd>) {
    ++waits;
    started = spooler.stuckProcesses();
    return SpoolerWaitEnd{SpoolerWaitEnd::Failed, EBADF};
  });
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(outcome.message, "waiting for lp failed: Bad file descriptor");
  EXPECT_EQ(waits, 1) << "a failed wait is not tried again";
  ASSERT_EQ(started.size(), 2u) << "the spooler did not start";
  for (const pid_t pid : started) EXPECT_TRUE(processGone(pid)) << "process " << pid << " was left running";
}

// A spooler that asks for a password, as lp does when the print server wants
// one, opens the terminal to ask. Started without one, it cannot: nothing
// reaches the screen, no key can be read, and it fails as a spooler does.
TEST(PrintSpooler, TheSpoolerCannotReachTheProgramsTerminal) {
  StubSpooler spooler;
  const std::string lp = std::string(std::getenv("PATH")) + "/lp";
  writeFile(lp,
            "#!/bin/sh\n"
            "{ printf 'Password for lp on desk: ' > /dev/tty; } 2>/dev/null && echo 'lp: asked on the terminal' >&2\n"
            "echo 'lp: Unauthorized' >&2\n"
            "exit 1\n");
  ::chmod(lp.c_str(), 0755);
  const std::string seen = inChild([] {
    // The child has a terminal of its own, as the program has.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0 || ::setsid() < 0)
      return std::string("no terminal");
    const int own = ::open(::ptsname(terminal), O_RDWR);
    if (own < 0) return std::string("no terminal");
    const SpoolOutcome outcome = sendToSpooler("text\n");
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    char shown[256];
    const ssize_t n = ::read(terminal, shown, sizeof shown);
    return outcome.message + "|" + std::string(shown, n > 0 ? static_cast<std::size_t>(n) : 0);
  });
  EXPECT_EQ(seen, "lp: Unauthorized|") << "message|what the terminal got";
}

}  // namespace
}  // namespace sumtrail::test
