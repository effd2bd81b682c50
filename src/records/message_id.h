// The numbered messages of the worksheet's message line, by name. The engine's
// entry checks and the line status return them; ui/messages holds their texts.
#pragma once

#include <cstdint>

namespace sumtrail {

enum class MessageId : std::uint8_t {
  None = 0,  // no message: the message line is cleared
  InvalidOperator,
  DivisionByZero,
  ReciprocalOfZero,
  ZeroToNegativePower,
  InvalidNumber,
  NumberAfterFunction,
  ResultTooLarge,
  FactorialDomain,
  LineIncomplete,
  FillInNewLine,
  LineInvalid,
  ArcDomain,
  SquareRootOfNegative,
  NegativeToFractionalPower,
  LogDomain,
  OutOfMemory,
  BesselYAtZero,
  MagnitudeTooLarge,
  CubeRootOfNegative,
  PoissonWholeNumbers,
  PoissonParameter,
  BinomialWholeNumbers,
  BinomialOrder,
  ZeroToPowerZero,
  RoundPlaces,
};

// One past the last message, for tables indexed by id.
inline constexpr int kMessageCount = static_cast<int>(MessageId::RoundPlaces) + 1;

}  // namespace sumtrail
