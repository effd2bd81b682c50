// Every number shown or printed becomes exactly 14 characters, right-aligned.
#pragma once

#include <array>

#include "records/settings.h"

namespace sumtrail {

using NumberText = std::array<char, 15>;  // 14 characters and a zero byte

NumberText formatNumber(double value, NumberFormat format, int places);

}  // namespace sumtrail
