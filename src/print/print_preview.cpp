/*
 * Draws up to two worksheet lines in the preview box, using the same listingRow() texts and label
 * choice as the listing. PreviewRow keeps the running column, so successive writes follow on from
 * each other until the right edge. The bytes go to the screen cells as they are, without the UTF-8
 * conversion of the listing.
 */
#include "print/print_preview.h"

#include <string>
#include <vector>

#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr int kFirstRow = 17;
constexpr int kLeft = 2;
constexpr int kRight = 79;

class PreviewRow {
 public:
  PreviewRow(TextScreen& screen, int row) : screen_(screen), row_(row) {}

  void write(std::string_view text, ColourRole role) {
    for (char ch : text) {
      // Once the edge is passed, later writes to this row do nothing either.
      if (column_ > kRight) return;
      const Cell cell{static_cast<std::uint8_t>(ch), attributeOf(role)};
      screen_.writeCells(screen_.activePage(), row_, column_++, {&cell, 1});
    }
  }

 private:
  TextScreen& screen_;
  int row_;
  int column_ = kLeft;
};

}  // namespace

void drawPrintPreview(Program& program, const ListingColumns& columns) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  useColours(screen, ColourRole::PrintSetupPage);
  // Both rows are cleared first, as a narrower layout or a one-line session would leave old text
  // standing.
  screen.clearArea(kFirstRow, kLeft, kFirstRow + 1, kRight);

  const PrintSetup& print = program.printSetup;
  const char labels = effectiveLabelsColumn(print, columns);
  const bool subtotals = fixedView(print.subtotalsColumn) == "Y";
  const std::string_view spacer = fixedView(print.spacer);
  // A session of one line has nothing to show in the second row.
  const int rows = program.session.lastLine >= 1 ? 2 : 1;
  for (int line = 0; line < rows && line <= program.session.lastLine; ++line) {
    const ListingRow texts = listingRow(program.session, program.settings, columns, line);
    // The pointers refer to texts, which lives just as long as this pass of the loop.
    std::vector<const std::string*> order;
    if (labels == 'L') order.push_back(&texts.label);
    order.push_back(&texts.op);
    order.push_back(&texts.number);
    if (subtotals) order.push_back(&texts.result);
    if (labels == 'R') order.push_back(&texts.label);
    PreviewRow row(screen, kFirstRow + line);
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i > 0) row.write(spacer, ColourRole::PrintSetupPage);
      row.write(*order[i], ColourRole::PreviewColumn);
    }
  }
}

}  // namespace sumtrail
