/*
 * Stores r in the slot one below the number storeNumber reads, where 0 means no store operator.
 */
#include "engine/memories.h"

#include "engine/operators.h"

namespace sumtrail {

bool storeMemory(std::string_view op, double r, Memories& memories, int& lastStoredMemory) {
  const int n = storeNumber(op);
  if (n == 0) return false;
  memories[static_cast<std::size_t>(n - 1)] = r;
  lastStoredMemory = n;
  return true;
}

}  // namespace sumtrail
