/*
 * Drives the program through its three start-up waits and compares what the screen shows at each:
 * the title on page 0, a reminder on page 1 and a sample session on page 2. Each test starts a
 * program of its own, and the keys given to start() or typed later decide how far it gets, one key
 * for each wait. The screen is read back as text, as colour pairs with the foreground first, or as
 * a whole-page snapshot.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/program_driver.h"

namespace sumtrail {
namespace {

using test::ProgramDriver;

// The three waits of the start-up screens, with the page shown at each.
TEST(StartupScreens, TitleScreenWaitsOnPageZeroWithTheCursorHidden) {
  ProgramDriver d;
  d.start();
  EXPECT_EQ(d.screen().visiblePage(), 0);
  EXPECT_EQ(d.text(1, 29, 52), " S  U  M  T  R  A  I  L ");
  EXPECT_EQ(d.colours(1, 29), "11,1");
  EXPECT_EQ(d.colours(5, 1), "12,0");
  EXPECT_EQ(d.text(24, 25, 54), "* STRIKE ANY KEY TO CONTINUE *");
  EXPECT_EQ(d.colours(24, 25), "5,0");
  // The stars at columns 25 and 54 have a colour of their own; the words between them fill columns
  // 27 to 52.
  EXPECT_EQ(d.colours(24, 27), "3,0");
  EXPECT_EQ(d.colours(24, 54), "5,0");
  // " . " in black on black: nothing shows at (24, 79) and (24, 80).
  EXPECT_EQ(d.colours(24, 79), "0,0");
  EXPECT_EQ(d.colours(24, 80), "0,0");
  const std::string snap = d.snapshot(0);
  EXPECT_NE(snap.find("cursor 24,79 hidden"), std::string::npos) << snap;
}

TEST(StartupScreens, EveryIntroductionLineFitsTheScreen) {
  ProgramDriver d;
  d.start();
  for (int row = 5; row <= 20; ++row)
    for (int column = 1; column <= 80; ++column) {
      // Blank cells are skipped, so only visible characters must be light red on black.
      if (d.screen().cell(0, row, column).ch != ' ') {
        EXPECT_EQ(d.colours(row, column), "12,0") << row << "," << column;
      }
    }
  EXPECT_EQ(d.text(21, 1, 80), std::string(80, ' '));
}

TEST(StartupScreens, AFunctionKeyContinuesAndItsScanCodeGoesNowhere) {
  ProgramDriver d;
  d.start("<F1>");
  // Still page 1, not 2: a code left over from F1 would have counted as the second key.
  EXPECT_EQ(d.screen().visiblePage(), 1);
  EXPECT_EQ(d.text(1, 29, 52, 1), " S  U  M  T  R  A  I  L ");
  EXPECT_EQ(d.text(5, 1, 9, 1), "Remember:");
  EXPECT_EQ(d.text(24, 27, 52, 1), "STRIKE ANY KEY TO CONTINUE");
  d.type("<Up>");
  EXPECT_EQ(d.screen().visiblePage(), 2);
  EXPECT_EQ(d.screen().activePage(), 2);
}

TEST(StartupScreens, AClickContinuesButAPasteOrTheWheelDoesNot) {
  ProgramDriver d;
  d.start();
  d.paste("1\n2\n");
  d.mouse(wheelAt(false, 5, 5));
  d.mouse(MouseReport{MouseReport::Action::Release, 0, 5, 5});
  EXPECT_EQ(d.screen().visiblePage(), 0);
  d.click(5, 5);
  EXPECT_EQ(d.screen().visiblePage(), 1);
}

TEST(StartupScreens, SampleSessionLooksLikeAFinishedWorksheet) {
  ProgramDriver d;
  d.start("ab");
  ASSERT_EQ(d.screen().visiblePage(), 2);
  // Brown on black is the page's own colour after its second clearing.
  EXPECT_EQ(d.snapshot(2, 0x06), R"({3,0:Line 18 of 18                     "BUDGET.ST"               Pg 1 of 1}
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
{0,5:OPERATOR} {0,5:    NUMBER    } {0,5:     LABEL     }▐▌{0,5:OPERATOR} {0,5:    NUMBER    } {0,5:     LABEL     }
{7,0:       +         445.08 Weekly paycheck}▐▌{7,0:       -         100.00 Monthly savings}
{7,0:       *             52 Yearly income}  ▐▌{7,0:       *             12 Yearly         }
{7,0:       /             12 Monthly income} ▐▌{7,0:       /             52 Weekly budget}
{7,0:       -         530.00 Rent}           ▐▌{7,0:    STR1}
{7,0:       -          74.88 Electric}       ▐▌{7,0:       -         120.00} {0,7:Weekly food    }
{7,0:       -          21.79 Local telephone}▐▌
{7,0:       -          36.34 Long distance}  ▐▌
{7,0:       -          40.00 Mastercard}     ▐▌
{7,0:       -          30.00 Visa}           ▐▌
{7,0:       -          20.00 Sears}          ▐▌
{7,0:       -          53.52 Car insurance}  ▐▌
{7,0:       -          15.00 Life insurance} ▐▌
{7,0:       -          48.49 Cable TV}       ▐▌
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
{0,3:        221.23}  {7,0:M1}               {0,7:        101.23}               {0,3:             0}  {7,0:M7}
                                     {12,0:RESULT}
{0,3:             0}  {7,0:M2}                                            {0,3:             0}  {7,0:M8}

{0,3:             0}  {7,0:M3}               {0,3:             0}  {7,0:M5}           {0,3:             0}  {7,0:M9}

{0,3:             0}  {7,0:M4}               {0,3:             0}  {7,0:M6}           {0,3:             0} {7,0:M10}
{15,0:Here is a sample Sumtrail session.  Now,} {31,0:strike any key to enter Sumtrail.}
cursor 8,77
)");
}

}  // namespace
}  // namespace sumtrail
