// Number values and the decimal-exact sum, difference and product.
#pragma once

#include <string_view>

#include "records/session.h"

namespace sumtrail {

// Value of a number text accepted by isValidNumber; a memory reference reads
// the memory's current content.
double numberValue(std::string_view text, const Memories& memories);

// r + v, r - v and r * v for the number text t whose value is v, giving the
// double nearest to the exact decimal result where the operands allow it.
double decimalAdd(std::string_view t, double r, double v);
double decimalSubtract(std::string_view t, double r, double v);
double decimalMultiply(std::string_view t, double r, double v);

}  // namespace sumtrail
