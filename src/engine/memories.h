// The ten memories M1 to M10.
#pragma once

#include <string_view>

#include "records/session.h"

namespace sumtrail {

// For "STR1".."STR10": stores r in that memory, records it in lastStoredMemory
// and returns true. Any other text changes nothing and returns false.
bool storeMemory(std::string_view op, double r, Memories& memories, int& lastStoredMemory);

}  // namespace sumtrail
