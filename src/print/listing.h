// The column listing of a worksheet, as printed, filed or listed on the
// command line: a heading on every page, one line per worksheet line, a row
// of dashes and the final result under the number column. Pure: it needs no
// screen, only the session, the number settings and the print set-up.
#pragma once

#include <string>
#include <string_view>

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

// The widest text of each printed column over lines 0 to lastLine (a total's
// result counting in the number column).
struct ListingColumns {
  int operatorWidth = 0;
  int numberWidth = 0;  // widened by the final result where that is wider
  int labelWidth = 0;   // 0 when no line has a label
  int resultWidth = 0;
  // The final result cut to its last numberWidth characters.
  std::string finalResultText;
  // Some line has an operator text and some line a number text (measured
  // before the final result widens the number column).
  bool previewAvailable = false;
};

// finalResult is the 14-character text of the result window.
ListingColumns measureColumns(const Session& session, const Settings& settings, std::string_view finalResult);

// The 14-character text the result window shows for a session: its
// finalResult.
std::string finalResultOf(const Session& session, const Settings& settings);

// Pages: the heading repeats every linesPerPage lines, and for the printer
// ("P") and the file ("F") a page ends with a form feed and so does the
// listing; "C" uses plain line ends throughout. OnePage: a single heading,
// no page ends and no form feed, whatever the destination.
enum class Paging { Pages, OnePage };

// Which column the labels print in: the stored choice, but none when no line
// has a label.
char effectiveLabelsColumn(const PrintSetup& print, const ListingColumns& columns);

// The whole listing as UTF-8 text: the code page 437 texts of the lines turned
// into their Unicode characters, the line ends and form feeds as they are.
std::string listingText(const Session& session, const Settings& settings, const PrintSetup& print,
                        const ListingColumns& columns, Paging paging = Paging::Pages);

// The same, measuring the columns with finalResultOf.
std::string listingText(const Session& session, const Settings& settings, const PrintSetup& print,
                        Paging paging = Paging::Pages);

// The column texts of one worksheet line, each aligned in its width (the
// label to the left, the others to the right; nothing is cut): what the
// listing prints and the preview shows. Line 0 prints a lone "+" as a blank,
// and a TOTAL or GT line its result in the number column.
struct ListingRow {
  std::string op, number, result, label;
};
ListingRow listingRow(const Session& session, const Settings& settings, const ListingColumns& columns, int line);

}  // namespace sumtrail
