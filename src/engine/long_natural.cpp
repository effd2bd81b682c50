/*
 * Does arithmetic on naturals stored as 32-bit limbs, with 64-bit or 128-bit intermediates to hold
 * the carries. Zero is the empty vector and the top limb is never 0 between public calls;
 * bitLength and compare rely on this, so operations that can leave zeros at the top end with trim.
 * Powers of ten are built from a power of five and a shift, and division estimates the quotient
 * from the leading bits, then corrects it.
 */
#include "engine/long_natural.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace sumtrail {

namespace {

constexpr std::uint64_t kFiveToThe27 = 7450580596923828125;  // the largest power of five below 2^63
// 5^(27 j) for j below this is taken from a table made once: enough for the
// exponents of any sum or quotient of doubles and typed numbers that is not
// 0 or infinite anyway.
constexpr int kTabledPowers = 64;

}  // namespace

// Stopping once x is 0 leaves no zero limb at the top: 2^32 + 5 becomes {5, 1}, and 0 gets no
// limbs.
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

// Each step stays below 2^96, so the carry stays below 2^64 and may need two new limbs at the end.
// A factor of 0 leaves only zero limbs, which trim removes.
void LongNatural::multiplySmall(std::uint64_t m) {
  UInt128 carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const UInt128 t = static_cast<UInt128>(limb) * m + carry;
    limb = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  for (; carry != 0; carry >>= 32) limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
}

void LongNatural::multiply(const LongNatural& other) {
  if (limbs_.empty() || other.limbs_.empty()) {
    limbs_.clear();
    return;
  }
  std::vector<std::uint32_t> product(limbs_.size() + other.limbs_.size(), 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
      const std::uint64_t t =
          static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] + product[i + j] + carry;  // below 2^64
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // Earlier rows have not reached this limb, so the carry is assigned, not added.
    product[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  limbs_ = std::move(product);
  trim();
}

// For k = 60 the table gives 5^54 and the remaining 5^6 = 15625 is one small multiplication. For k
// = 2000 the table stops at 5^1701, the loop multiplies by 5^27 eleven times, and 5^2 is left.
void LongNatural::multiplyByPowerOfFive(int k) {
  static const std::vector<LongNatural> powers = [] {
    std::vector<LongNatural> p(kTabledPowers);
    p[0] = LongNatural(1);
    for (std::size_t j = 1; j < p.size(); ++j) {
      p[j] = p[j - 1];
      p[j].multiplySmall(kFiveToThe27);
    }
    return p;
  }();
  const int tabled = std::min(k / 27, kTabledPowers - 1);
  if (tabled > 0) {
    multiply(powers[static_cast<std::size_t>(tabled)]);
    k -= 27 * tabled;
  }
  for (; k >= 27; k -= 27) multiplySmall(kFiveToThe27);
  std::uint64_t rest = 1;
  for (; k > 0; --k) rest *= 5;
  multiplySmall(rest);
}

void LongNatural::multiplyByPowerOfTen(int k) {
  multiplyByPowerOfFive(k);
  shiftLeft(k);
}

void LongNatural::shiftLeft(int bits) {
  // Zero must stay without limbs; inserting low zeros would break the invariant.
  if (limbs_.empty() || bits <= 0) return;
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  // With part 0, the shift by 32 - part would be undefined for a 32-bit limb.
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

UInt128 LongNatural::bitsFrom(int bit) const {
  const auto first = static_cast<std::size_t>(bit / 32);
  const int part = bit % 32;
  auto limb = [&](std::size_t i) -> UInt128 { return i < limbs_.size() ? limbs_[i] : 0; };
  UInt128 r = 0;
  for (std::size_t i = 4; i-- > 0;) r = (r << 32) | limb(first + i);
  // The fifth limb fills the top `part` bits; with part 0 none are needed, and a shift by 128
  // would be undefined.
  if (part == 0) return r;
  return (r >> part) | (limb(first + 4) << (128 - part));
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

// A lost final borrow would give a wrong value, hence the need for other <= *this. Taking 1 from
// {0, 1} borrows through the low limb and leaves {4294967295} after trim.
void LongNatural::subtract(const LongNatural& other) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sub = borrow + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    borrow = limbs_[i] < sub;
    limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - sub);
    // Past other's limbs with nothing borrowed, the higher limbs cannot change.
    if (borrow == 0 && i >= other.limbs_.size()) break;
  }
  trim();
}

// d must not be zero, as its leading bits are the divisor here. For 17 / 5 the shift is 0, q is 3
// and 2 remains in *this.
std::uint64_t LongNatural::divide(const LongNatural& d) {
  // The top 64 bits of d into the same bits of *this (below 2^121, as the
  // quotient is below 2^57) give the quotient to within one either way.
  const int shift = std::max(d.bitLength() - 64, 0);
  const auto top = static_cast<std::uint64_t>(d.bitsFrom(shift));
  std::uint64_t q = static_cast<std::uint64_t>(bitsFrom(shift) / top);
  LongNatural product = d;
  product.multiplySmall(q);
  // An estimate that is too high must come down first, since subtract needs product <= *this.
  while (compare(product, *this) > 0) {
    product.subtract(d);
    --q;
  }
  subtract(product);
  while (compare(*this, d) >= 0) {
    subtract(d);
    ++q;
  }
  return q;
}

int compare(const LongNatural& a, const LongNatural& b) {
  // Without zero limbs at the top, the longer number is the larger.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  return 0;
}

}  // namespace sumtrail
