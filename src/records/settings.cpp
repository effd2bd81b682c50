/*
 * Fills the two records with their start-up values and turns the numbers kept there as padded text
 * back into integers.
 */
#include "records/settings.h"

#include <string>

#include "records/characters.h"

namespace sumtrail {

void initSettings(Settings& s) { s = Settings{}; }

void blankPrintTitles(PrintSetup& p) {
  const std::string blanks(kPrintLineWidth, ' ');
  setFixed(p.title1, blanks);
  setFixed(p.title2, blanks);
  setFixed(p.header1, blanks);
  setFixed(p.header2, blanks);
}

void initPrintSetup(PrintSetup& p) {
  blankPrintTitles(p);
  setFixed(p.destination, "P");
  setFixed(p.labelsColumn, "R");
  setFixed(p.subtotalsColumn, "N");
  setFixed(p.columnSpacing, " 2");
  setFixed(p.linesPerPage, " 60");
  // Two blanks, matching the spacing of 2 set above.
  setFixed(p.spacer, "  ");
}

int fieldValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Stops adding digits once value has nine, so it cannot overflow an int; the rest are passed
    // over: "1234567890" gives 123456789.
    if (value < 100000000) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace sumtrail
