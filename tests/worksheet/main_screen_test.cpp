#include <gtest/gtest.h>

#include <string>

#include "display_fixture.h"
#include "worksheet/main_screen.h"
#include "worksheet/windows.h"

namespace sumtrail {
namespace {

using test::DisplayTest;

// The 25 rows of a snapshot, without its cursor line.
std::string pageRows(const TextScreen& screen, int page, std::uint8_t defaultAttr) {
  const std::string all = test::snapshot(screen, page, defaultAttr);
  return all.substr(0, all.rfind("cursor"));
}

// Page 0 of a fresh session, with brown on black (the colour the page is
// cleared in) as the plain attribute.
const char* const kFreshMainScreen = R"({3,0:Line} {3,0:1 of 1            }          {3,0:  "Untitled"  }             {3,0:Pg} {3,0:1 of 1           }
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
{0,5:OPERATOR} {0,5:    NUMBER    } {0,5:     LABEL     }▐▌{0,5:OPERATOR} {0,5:    NUMBER    } {0,5:     LABEL     }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
{0,3:             0}  {7,0:M1}               {0,7:             0}               {0,3:             0}  {7,0:M7}
                                     {12,0:RESULT}
{0,3:             0}  {7,0:M2}                                            {0,3:             0}  {7,0:M8}

{0,3:             0}  {7,0:M3}               {0,3:             0}  {7,0:M5}           {0,3:             0}  {7,0:M9}

{0,3:             0}  {7,0:M4}               {0,3:             0}  {7,0:M6}           {0,3:             0} {7,0:M10}
{19,0:Press F1 for options menu}
)";

TEST_F(DisplayTest, FreshMainScreenIsTheFrameWithEmptyHalves) {
  setUpScreens(program);
  EXPECT_EQ(program.screen.visiblePage(), 0);
  EXPECT_EQ(program.screen.activePage(), 0);
  EXPECT_EQ(pageRows(program.screen, 0, 0x06), kFreshMainScreen);
}

}  // namespace
}  // namespace sumtrail
