// F3 on the print set-up screen: the listing goes to the print spooler ("P")
// or to a text file ("F", "C"), and the user is told which, or why not.
#pragma once

#include <string>

#include "ui/program.h"
#include "print/listing.h"
#include "ui/palette.h"

namespace sumtrail {

struct PrintReport {
  // True when the set-up screen is done and options page 2 takes over with
  // the message; false when the user stays on the set-up screen, which then
  // shows the message (why the file was not written), or its prompt again
  // when the message is empty (no file name was given).
  bool done = false;
  std::string message;
  ColourRole role = ColourRole::OptionsMessage;
};

PrintReport printWorksheet(Program& program, const ListingColumns& columns);

}  // namespace sumtrail
