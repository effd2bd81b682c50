// Placeholder until the start-up screens are built.
#include "intro/startup_screens.h"

namespace sumtrail {

void showStartupScreens(Program& p) {
  for (int i = 0; i < 3; ++i)
    if (p.keyboard.readKey() == 0) p.keyboard.readKey();
}

}  // namespace sumtrail
