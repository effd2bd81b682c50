#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/signals.h"

namespace sumtrail {
namespace {

bool wakes(const SignalWatcher& w) {
  pollfd p{w.wakeFd(), POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

TEST(SignalWatcher, ResizeIsNotedAndWakesTheWaitOnce) {
  SignalWatcher w;
  EXPECT_FALSE(wakes(w));
  raise(SIGWINCH);
  EXPECT_TRUE(wakes(w));
  const SignalWatcher::Events e = w.take();
  EXPECT_TRUE(e.resized);
  EXPECT_EQ(e.termination, 0);
  EXPECT_FALSE(wakes(w));
  EXPECT_FALSE(w.take().resized);
}

// Every signal whose default action would end the process, but for the
// crash signals and SIGPIPE.
std::vector<int> endingSignals() {
  std::vector<int> s = {SIGTERM,   SIGHUP,  SIGQUIT, SIGINT,  SIGUSR1, SIGUSR2, SIGALRM,
                        SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR};
  for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) s.push_back(rt);
  return s;
}

TEST(SignalWatcher, EverySignalThatWouldEndTheProcessIsOnlyNotedAndStaysNoted) {
  for (int sig : endingSignals()) {
    EXPECT_TRUE(SignalWatcher::endsTheRun(sig)) << strsignal(sig);
    EXPECT_EXIT(
        {
          SignalWatcher w;
          raise(sig);
          if (!wakes(w) || w.take().termination != sig || w.take().termination != sig) _exit(1);
          _exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << strsignal(sig);
  }
}

TEST(SignalWatcher, CrashSignalsPipeAndJobControlDoNotEndTheRun) {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
    EXPECT_TRUE(SignalWatcher::isCrash(sig)) << strsignal(sig);
    EXPECT_FALSE(SignalWatcher::endsTheRun(sig)) << strsignal(sig);
  }
  for (int sig : {SIGPIPE, SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD}) {
    EXPECT_FALSE(SignalWatcher::endsTheRun(sig)) << strsignal(sig);
    EXPECT_FALSE(SignalWatcher::isCrash(sig)) << strsignal(sig);
  }
}

TEST(SignalWatcher, APipeSignalIsIgnoredAndSuspendAndContinueAreNoted) {
  EXPECT_EXIT(
      {
        SignalWatcher w;
        raise(SIGPIPE);
        if (wakes(w) || w.take().termination != 0) _exit(1);
        raise(SIGTSTP);
        raise(SIGCONT);
        const SignalWatcher::Events e = w.take();
        _exit(e.suspend && e.continued && e.termination == 0 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SignalWatcher, StopHereStopsAsSuspendWouldAndReturnsOnceContinued) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own whose parent is in the same session, so a stop
    // signal is not discarded as it would be for an orphaned group.
    setpgid(0, 0);
    SignalWatcher w;
    raise(SIGTSTP);
    if (!w.take().suspend) _exit(1);
    SignalWatcher::stopHere();
    _exit(w.take().continued ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// What a second request to end writes to the terminal, here a pipe, before
// the process ends by the signal.
std::string writtenOnASecondRequest(bool forgetFirst) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    SignalWatcher w;
    w.rememberTerminal(fds[1], termios{}, "RESET");
    if (forgetFirst) w.forgetTerminal();
    raise(SIGTERM);
    raise(SIGINT);
    _exit(0);
  }
  close(fds[1]);
  std::string written;
  char buffer[64];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGINT) return "not ended by SIGINT";
  return written;
}

TEST(SignalWatcher, TheTerminalIsResetFromACleanStateAndLeftAloneOnceGivenBackForGood) {
  // CAN ends any escape sequence the program was half-way through.
  EXPECT_EQ(writtenOnASecondRequest(false), "\x18RESET");
  EXPECT_EQ(writtenOnASecondRequest(true), "");
}

TEST(SignalWatcher, ASecondTerminationEndsAtOnceByThatSignal) {
  EXPECT_EXIT(
      {
        SignalWatcher w;
        raise(SIGTERM);
        raise(SIGHUP);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGHUP), "");
}

// A closed terminal sends SIGHUP twice, the kernel's and the shell's: the
// second must not end the run before the work is kept.
TEST(SignalWatcher, TheSameSignalAgainSoonAfterIsTheSameRequest) {
  EXPECT_EXIT(
      {
        SignalWatcher w;
        raise(SIGHUP);
        raise(SIGHUP);
        _exit(w.take().termination == SIGHUP ? 7 : 0);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(SignalWatcher, EndByEndsTheProcessByTheSignal) {
  EXPECT_EXIT(
      {
        SignalWatcher w;
        raise(SIGTERM);
        w.take();
        SignalWatcher::endBy(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST(SignalWatcher, CrashSignalsTakeTheirDefaultCourse) {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
    EXPECT_EXIT(
        {
          SignalWatcher w;
          raise(sig);
          _exit(0);
        },
        ::testing::KilledBySignal(sig), "")
        << strsignal(sig);
  }
}

}  // namespace
}  // namespace sumtrail
