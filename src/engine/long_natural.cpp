#include "engine/long_natural.h"

#include <bit>

namespace sumtrail {

namespace {

constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of five below 2^32

}  // namespace

LongNatural::LongNatural(UInt128 x) {
  for (; x != 0; x >>= 32) limbs_.push_back(static_cast<std::uint32_t>(x));
}

int LongNatural::bitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
}

void LongNatural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void LongNatural::multiplySmall(std::uint32_t m) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t t = static_cast<std::uint64_t>(limb) * m + carry;
    limb = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
}

void LongNatural::multiplyByPowerOfFive(int k) {
  for (; k >= 13; k -= 13) multiplySmall(kFiveToThe13);
  std::uint32_t rest = 1;
  for (; k > 0; --k) rest *= 5;
  multiplySmall(rest);
}

void LongNatural::multiplyByPowerOfTen(int k) {
  multiplyByPowerOfFive(k);
  shiftLeft(k);
}

void LongNatural::shiftLeft(int bits) {
  if (limbs_.empty() || bits <= 0) return;
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

void LongNatural::shiftRightOne() {
  std::uint32_t carry = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint32_t next = limbs_[i] << 31;
    limbs_[i] = (limbs_[i] >> 1) | carry;
    carry = next;
  }
  trim();
}

void LongNatural::add(const LongNatural& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t t = carry + limbs_[i] + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    limbs_[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void LongNatural::subtract(const LongNatural& other) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sub = borrow + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    borrow = limbs_[i] < sub;
    limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - sub);
    if (borrow == 0 && i >= other.limbs_.size()) break;
  }
  trim();
}

std::uint64_t LongNatural::divide(const LongNatural& d, int quotientBits) {
  // Long division in binary: d shifted to each bit of the quotient, highest
  // first, taken away wherever it fits.
  LongNatural step = d;
  step.shiftLeft(quotientBits - 1);
  std::uint64_t q = 0;
  for (int bit = quotientBits - 1; bit >= 0; --bit) {
    if (compare(step, *this) <= 0) {
      subtract(step);
      q |= std::uint64_t{1} << bit;
    }
    step.shiftRightOne();
  }
  return q;
}

int compare(const LongNatural& a, const LongNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  return 0;
}

}  // namespace sumtrail
