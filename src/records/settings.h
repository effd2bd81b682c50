// The user's choices for the worksheet and for printing. Neither record is
// ever saved: every start begins from these values, as the settings file
// (config_text.h) and the command line change them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sumtrail {

enum class AngleUnit { Degrees = 0, Radians = 1 };
enum class NumberFormat { Decimal = 1, Scientific = 2, Automatic = 3 };

struct Settings {
  AngleUnit angleUnit = AngleUnit::Degrees;
  NumberFormat numberFormat = NumberFormat::Automatic;
  std::int16_t places = 5;  // 0-12 with Decimal, 0-6 with Scientific
  bool labelsOn = true;
  bool insertMode = false;  // false = overwrite
};

inline constexpr int kPrintLineWidth = 78;

// A zero-terminated text of exactly N characters' room.
template <std::size_t N>
using FixedText = std::array<char, N + 1>;

struct PrintSetup {
  FixedText<kPrintLineWidth> title1{};
  FixedText<kPrintLineWidth> title2{};
  FixedText<kPrintLineWidth> header1{};
  FixedText<kPrintLineWidth> header2{};
  FixedText<1> destination{};      // "P" printer, "F" file, "C" file without printer control
  FixedText<1> labelsColumn{};     // "L", "R" or "N"
  FixedText<1> subtotalsColumn{};  // "Y" or "N"
  FixedText<2> columnSpacing{};    // digits and blanks, value at least 1
  FixedText<3> linesPerPage{};     // digits and blanks, value at least 10
  FixedText<99> spacer{};          // as many blanks as the accepted spacing
};

void initSettings(Settings& settings);
void initPrintSetup(PrintSetup& print);
// The four title and header lines become 78 blanks (start-up and a new session).
void blankPrintTitles(PrintSetup& print);

// Value of a spacing or lines-per-page text: leading blanks and tabs skipped,
// an optional sign, then digits up to the first non-digit; no digits is 0.
int fieldValue(std::string_view text);

// Stores text into a zero-terminated slot, cut to the slot's room.
template <std::size_t M>
void setFixed(std::array<char, M>& slot, std::string_view text) {
  slot.fill(0);
  for (std::size_t i = 0; i + 1 < M && i < text.size(); ++i) slot[i] = text[i];
}

template <std::size_t M>
std::string_view fixedView(const std::array<char, M>& slot) {
  std::size_t n = 0;
  while (n + 1 < M && slot[n] != 0) ++n;
  return std::string_view(slot.data(), n);
}

}  // namespace sumtrail
