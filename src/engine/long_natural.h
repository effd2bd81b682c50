// Natural numbers of any size, for the exact results that pass 128 bits: a
// sum whose operands lie far apart, a quotient taken exactly before it is
// rounded once.
#pragma once

#include <cstdint>
#include <vector>

namespace sumtrail {

__extension__ typedef unsigned __int128 UInt128;

class LongNatural {
 public:
  LongNatural() = default;
  explicit LongNatural(UInt128 x);

  bool isZero() const { return limbs_.empty(); }
  // The number of bits up to the highest one set; 0 for 0.
  int bitLength() const;

  void multiply(const LongNatural& other);
  void multiplyByPowerOfFive(int k);
  void multiplyByPowerOfTen(int k);
  void shiftLeft(int bits);
  void add(const LongNatural& other);
  // For other <= *this.
  void subtract(const LongNatural& other);

  // Divides by d when the quotient is below 2^57: returns the quotient and
  // leaves the remainder.
  std::uint64_t divide(const LongNatural& d);

  friend int compare(const LongNatural& a, const LongNatural& b);

 private:
  void multiplySmall(std::uint64_t m);
  // The 128 bits of *this from bit `bit` up.
  UInt128 bitsFrom(int bit) const;
  void trim();

  std::vector<std::uint32_t> limbs_;  // lowest first, no zero limb at the top
};

}  // namespace sumtrail
