/*
 * Turns a worksheet session into the text of a column listing in two passes. The first pass
 * measures the widest text of each column. The second builds each line's padded column texts,
 * joins them with the spacer and adds headings and page ends. Both passes get a line's number and
 * result texts from the same helpers, so the measured widths fit what is written. The widths have
 * to be measured before any row is built, from the same session and settings.
 */
#include "print/listing.h"

#include <algorithm>

#include "engine/functions.h"
#include "engine/number_format.h"
#include "engine/recalc.h"
#include "platform/cp437.h"

namespace sumtrail {

namespace {

constexpr std::string_view kNormalLineEnd = "\n";
constexpr std::string_view kPageEndLineEnd = "\n\f";  // the form feed ejects the page
constexpr std::string_view kDashes = "---------------";

// A text already as wide as the column or wider comes back whole, because the padding never goes
// below 0: "12" in width 5 gets three blanks in front, "123456" in width 5 gets none.
std::string rightAligned(std::string_view text, int width) {
  const auto pad = static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size())));
  return std::string(pad, ' ').append(text);
}

std::string leftAligned(std::string_view text, int width) {
  const auto pad = static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size())));
  return std::string(text).append(pad, ' ');
}

// An all-blank text counts as blank over its full length, so size minus leadingBlanks gives 0 for
// it and it widens no column.
int leadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return static_cast<int>(first == std::string_view::npos ? text.size() : first);
}

std::string formattedResult(const Session& session, const Settings& settings, int line) {
  const NumberText text = formatNumber(session.lines.result(line), settings.numberFormat, settings.places);
  return std::string(fixedView(text));
}

// What the number column prints: the line's number text, or for a total
// its result, so the totals stand in the column even without subtotals.
std::string numberColumnText(const Session& session, const Settings& settings, int line) {
  // The blanks in front of a total's result are dropped here, since they would otherwise count as
  // width when the number column is measured.
  if (!isTotal(session.lines.opText(line))) return std::string(session.lines.numText(line));
  const std::string result = formattedResult(session, settings, line);
  return result.substr(static_cast<std::size_t>(leadingBlanks(result)));
}

bool isBlankLine(std::string_view text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }

// Writes the listing line by line, counting the lines of the current page.
class ListingWriter {
 public:
  // The writer keeps references to print and columns, so both must outlive it.
  ListingWriter(const PrintSetup& print, const ListingColumns& columns, Paging paging)
      : print_(print),
        columns_(columns),
        paging_(paging),
        labels_(effectiveLabelsColumn(print, columns)),
        subtotals_(fixedView(print.subtotalsColumn) == "Y"),
        spacer_(fixedView(print.spacer)),
        pageEnd_(paging == Paging::Pages && fixedView(print.destination) != "C" ? kPageEndLineEnd : kNormalLineEnd),
        // The set-up screen accepts no fewer than 10 lines a page, which
        // leaves room for 4 worksheet lines under the tallest heading.
        linesPerPage_(std::max(10, fieldValue(fixedView(print.linesPerPage)))) {}

  // Good for one call per writer, as the collected text is moved out at the end.
  std::string write(const Session& session, const Settings& settings) {
    writePageHeading();
    for (int i = 0; i <= session.lastLine; ++i) {
      // The first line never ends a page: a heading has at most 6 lines and a
      // page at least 10.
      if (i > 0 && paged() && lineCount_ == linesPerPage_ - 1) lineEnd_ = pageEnd_;
      writeDataLine(listingRow(session, settings, columns_, i));
      // With 10 lines a page and a heading of 6, the data lines bring the count to 7, 8, 9 and 10.
      // The fourth finds the count at 9 beforehand and so takes the page end; the count of 10 then
      // starts the next heading.
      if (paged() && lineCount_ == linesPerPage_) {
        // Must come before the heading, whose own lines also end in lineEnd_ and would otherwise
        // each eject a page.
        lineEnd_ = kNormalLineEnd;
        writePageHeading();
      }
    }
    writeClosingLine(std::string(kDashes.substr(0, static_cast<std::size_t>(columns_.numberWidth))));
    writeClosingLine(rightAligned(columns_.finalResultText, columns_.numberWidth));
    if (paging_ == Paging::Pages && fixedView(print_.destination) != "C") out_ += '\f';
    return std::move(out_);
  }

 private:
  bool paged() const { return paging_ == Paging::Pages; }

  // Conversion waits until the line is put together: the padding counts code page 437 bytes, one
  // to a character, while a character may take several bytes in UTF-8.
  void emit(std::string_view cp437Text, std::string_view lineEnd) {
    out_ += cp437ToUtf8(cp437Text);
    out_ += lineEnd;
  }

  void writePageHeading() {
    lineCount_ = 0;
    for (const auto* title : {&print_.title1, &print_.title2}) {
      if (isBlankLine(fixedView(*title))) continue;
      emit(fixedView(*title), lineEnd_);
      ++lineCount_;
    }
    // A blank line between titles and headers, even without titles.
    out_ += lineEnd_;
    out_ += '\n';
    // A heading thus takes from 2 lines, with no titles or headers, to 6 with all four; a blank
    // title or header takes no line.
    lineCount_ += 2;
    for (const auto* header : {&print_.header1, &print_.header2}) {
      if (isBlankLine(fixedView(*header))) continue;
      emit(fixedView(*header), lineEnd_);
      ++lineCount_;
    }
  }

  void writeDataLine(const ListingRow& row) {
    std::string line;
    if (labels_ == 'L') {
      line = row.label;
      line += spacer_;
      line += row.op;
    } else {
      line = row.op;
    }
    line += spacer_;
    line += row.number;
    if (subtotals_) {
      line += spacer_;
      line += row.result;
    }
    if (labels_ == 'R') {
      line += spacer_;
      line += row.label;
    }
    emit(line, lineEnd_);
    ++lineCount_;
  }

  // The separator and the final result stand under the number column; they
  // are not counted and never start a page.
  void writeClosingLine(const std::string& underNumbers) {
    std::string line;
    if (labels_ == 'L') {
      // Padding a single blank to the label width fills the label column, which keeps the text
      // under the numbers when labels print on the left.
      line = rightAligned(" ", columns_.labelWidth);
      line += spacer_;
    }
    line += rightAligned(" ", columns_.operatorWidth);
    line += spacer_;
    line += underNumbers;
    emit(line, lineEnd_);
  }

  const PrintSetup& print_;
  const ListingColumns& columns_;
  const Paging paging_;
  const char labels_;
  const bool subtotals_;
  const std::string spacer_;
  const std::string_view pageEnd_;
  const int linesPerPage_;
  std::string_view lineEnd_ = kNormalLineEnd;
  int lineCount_ = 0;
  std::string out_;
};

}  // namespace

ListingColumns measureColumns(const Session& session, const Settings& settings, std::string_view finalResult) {
  ListingColumns c;
  const LineStore& lines = session.lines;
  for (int i = 0; i <= session.lastLine; ++i) {
    c.operatorWidth = std::max(c.operatorWidth, static_cast<int>(lines.opText(i).size()));
    c.numberWidth = std::max(c.numberWidth, static_cast<int>(numberColumnText(session, settings, i).size()));
    c.labelWidth = std::max(c.labelWidth, static_cast<int>(lines.labelText(i).size()));
    const std::string result = formattedResult(session, settings, i);
    c.resultWidth = std::max(c.resultWidth, static_cast<int>(result.size()) - leadingBlanks(result));
  }
  c.previewAvailable = c.operatorWidth > 0 && c.numberWidth > 0;
  const int finalWidth = static_cast<int>(finalResult.size()) - leadingBlanks(finalResult);
  c.numberWidth = std::max(c.numberWidth, finalWidth);
  // numberWidth is at least finalWidth by now, so the cut removes only leading blanks. A
  // 14-character result with 9 leading blanks in a column 7 wide keeps its last 7 characters, two
  // blanks and the 5 of the number.
  const auto keep = std::min(finalResult.size(), static_cast<std::size_t>(c.numberWidth));
  c.finalResultText = std::string(finalResult.substr(finalResult.size() - keep));
  return c;
}

std::string finalResultOf(const Session& session, const Settings& settings) {
  return std::string(fixedView(formatNumber(finalResult(session), settings.numberFormat, settings.places)));
}

char effectiveLabelsColumn(const PrintSetup& print, const ListingColumns& columns) {
  const std::string_view stored = fixedView(print.labelsColumn);
  // The test for an empty field also guards the read of stored[0].
  if (columns.labelWidth == 0 || stored.empty()) return 'N';
  return stored[0];
}

ListingRow listingRow(const Session& session, const Settings& settings, const ListingColumns& columns, int line) {
  const LineStore& lines = session.lines;
  const std::string_view op = line == 0 && lines.opText(line) == "+" ? std::string_view(" ") : lines.opText(line);
  const std::string result = formattedResult(session, settings, line);
  // Results are taken as 14 characters with the number at the right: when the widest needs 6, the
  // first 8 are cut from each. The cut is limited to the text's size because substr throws when it
  // starts past the end.
  const auto cut = static_cast<std::size_t>(std::max(0, 14 - columns.resultWidth));
  return ListingRow{rightAligned(op, columns.operatorWidth),
                    rightAligned(numberColumnText(session, settings, line), columns.numberWidth),
                    rightAligned(std::string_view(result).substr(std::min(cut, result.size())), columns.resultWidth),
                    leftAligned(lines.labelText(line), columns.labelWidth)};
}

std::string listingText(const Session& session, const Settings& settings, const PrintSetup& print,
                        const ListingColumns& columns, Paging paging) {
  return ListingWriter(print, columns, paging).write(session, settings);
}

std::string listingText(const Session& session, const Settings& settings, const PrintSetup& print, Paging paging) {
  // The measured columns are a temporary that lives until this call returns, long enough for the
  // writer that refers to them.
  return listingText(session, settings, print, measureColumns(session, settings, finalResultOf(session, settings)),
                     paging);
}

}  // namespace sumtrail
