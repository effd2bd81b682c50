#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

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

TEST(SignalWatcher, TerminationIsOnlyNotedAndStaysNoted) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
    EXPECT_EXIT(
        {
          SignalWatcher w;
          raise(sig);
          if (!wakes(w) || w.take().termination != sig || w.take().termination != sig) _exit(1);
          _exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "signal " << sig;
  }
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
  EXPECT_EXIT(
      {
        SignalWatcher w;
        raise(SIGSEGV);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
}  // namespace sumtrail
