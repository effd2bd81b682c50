// The preview box of the print set-up screen: the first two worksheet lines
// laid out as the listing will print them.
#pragma once

#include "ui/program.h"
#include "print/listing.h"

namespace sumtrail {

// Redraws rows 17 and 18 inside the box: each column text in its own colours,
// the spacer between them in the box's, in the order of the current layout.
// What does not fit stops at the box's right edge. Keeps the colours and the
// text position.
void drawPrintPreview(Program& program, const ListingColumns& columns);

}  // namespace sumtrail
