#include "app/batch_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

#include "app/error_report.h"
#include "app/session_argument.h"
#include "app/session_csv.h"
#include "records/session.h"
#include "records/settings.h"
#include "engine/recalc.h"
#include "print/listing.h"
#include "worksheet/status_step.h"
#include "worksheet/tape_edits.h"

namespace sumtrail {

namespace {

// The print set-up's start values, changed by the listing options.
PrintSetup listingSetUp(const CommandLine& line) {
  PrintSetup print;
  initPrintSetup(print);
  setFixed(print.subtotalsColumn, line.subtotals ? "Y" : "N");
  setFixed(print.labelsColumn, line.labels == ListLabels::Left ? "L" : line.labels == ListLabels::None ? "N" : "R");
  setFixed(print.columnSpacing, std::to_string(line.spacing));
  setFixed(print.spacer, std::string(static_cast<std::size_t>(line.spacing), ' '));
  FixedText<kPrintLineWidth>* titles[] = {&print.title1, &print.title2};
  for (std::size_t i = 0; i < line.titles.size() && i < 2; ++i) {
    std::string text = line.titles[i];
    text.resize(kPrintLineWidth, ' ');  // a title line is always 78 characters
    setFixed(*titles[i], text);
  }
  return print;
}

}  // namespace

int runBatch(const CommandLine& line, int in, std::ostream& out, std::ostream& err) {
  SessionArgument argument = readSessionArgument(line.file, in);
  if (!argument.ok || argument.missing) {
    reportError(err, argument.error);
    return 1;
  }
  Session session;
  (void)replaceTape(session, std::move(argument.contents), "");
  Settings settings;
  initSettings(settings);
  if (line.angleUnit) settings.angleUnit = *line.angleUnit;
  const PrintSetup print = listingSetUp(line);
  // The reader refused any ZAP line: the evaluation runs to the end.
  (void)recalculateAll(session, settings);
  // Results that are no numbers (inf, nan) are written as they came out;
  // the warning says where the first one is, as a resume would.
  if (const std::string fault = firstValueFault(session); !fault.empty())
    reportError(err, argument.shownName + " " + fault);

  errno = 0;
  out << (line.mode == RunMode::Csv ? sessionCsv(session) : listingText(session, settings, print, Paging::OnePage));
  out.flush();
  if (!out) {
    err << "sumtrail: cannot write standard output" << (errno != 0 ? std::string(": ") + std::strerror(errno) : "")
        << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sumtrail
