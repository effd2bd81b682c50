/*
 * Polls the caller's descriptors between two checks for a key.
 */
#include "platform/keyboard.h"

#include <cerrno>

namespace sumtrail {

KeyOrDescriptors Keyboard::waitForKeyOr(std::span<pollfd> descriptors) {
  if (keyWaiting()) return {true, 0};
  while (::poll(descriptors.data(), descriptors.size(), -1) < 0) {
    if (errno != EINTR) return {false, errno};
  }
  // Asked afresh, since a key may have come during the poll.
  return {keyWaiting(), 0};
}

}  // namespace sumtrail
