/*
 * Polls the caller's descriptors, without timeout, between two key checks.
 */
#include "platform/keyboard.h"

#include <cerrno>

namespace sumtrail {

bool Keyboard::waitForKeyOr(std::span<pollfd> descriptors) {
  if (keyWaiting()) return true;
  while (::poll(descriptors.data(), descriptors.size(), -1) < 0) {
    // An interrupted poll restarts; other errors end the wait.
    if (errno != EINTR) break;
  }
  return keyWaiting();
}

}  // namespace sumtrail
