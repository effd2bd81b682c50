// The manual. A page has room for 23 lines on page 1, 22 on page 11, 16 on
// page 21 and 25 on the others, its "Pg" line included; rows it leaves unused
// stay blank. Lines fit in 80 columns, and a heading is followed by its
// underline: the heading's leading blanks and a "-" for each of its letters.
#include "help/help_page_text.h"

namespace sumtrail {

// Holds the manual as constant text, one raw string per page in page order, so page n is element n
// - 1 and page 22 is element 21. The text starts right after the opening parenthesis, so the first
// row's leading blanks stand there, and each page ends with a newline. The pages cite one another
// by number, as page 4 does for the operators on 19 to 22; a page inserted or moved makes those
// references wrong. A page more than kHelpPageCount does not compile, but one fewer leaves an
// empty view at the end. Box characters count as one column, though UTF-8 gives them several
// bytes.
const std::array<std::string_view, kHelpPageCount> kHelpPageSources = {
    // Page 1
    R"page(                                  INSTRUCTIONS
                                  ------------

 Using These Help Screens
 ------------------------
 PgDn shows the next help page and PgUp the one before.  Esc takes you back to
 the options screen.  The number of each page stands in its top right corner.

 Getting Started With an Easy Example
 ------------------------------------
 Suppose you want to add 100 and 20 and then take away 10.  On paper you
 might set it out like this:

                 100          Before anything is entered, the result window
               +  20          in the lower middle of the worksheet reads 0:
               -  10
               -----                   ┌──────────────┐
                 110                   │             0│
                                       └──────────────┘
                                            RESULT

 Sumtrail sets it out in much the same way, as the next pages show.
)page",

    // Page 2
    R"page( The worksheet has three columns, headed OPERATOR, NUMBER and LABEL.  Each
 line of the worksheet is one step of the calculation: an operator, a number
 for it to work with, and a label if you want one.  Sumtrail starts with a
 result of 0 and carries it down from line to line, so the first step of the
 example is "add 100".

 When Sumtrail starts, the cursor stands in the OPERATOR column of the first
 line.  Type + (it shows at the right end of the column):

  ┌───────────────────────────────────────┐
  │OPERATOR     NUMBER          LABEL     │
  │       +                               │
  └───────────────────────────────────────┘

 Press Enter.  The cursor moves on to the NUMBER column.  Type 100:

  ┌───────────────────────────────────────┐
  │OPERATOR     NUMBER          LABEL     │
  │       +            100                │
  └───────────────────────────────────────┘

 Press Enter again, and watch the result window below the worksheet: it now
 shows the result of the first line.
)page",

    // Page 3
    R"page( The result window now reads 100:

                                 ┌──────────────┐
                                 │           100│
                                 └──────────────┘
                                      RESULT

 The cursor has moved on to the LABEL column.  This example needs no labels,
 so press Enter once more: the cursor goes to the OPERATOR column of the next
 line.  Type + and press Enter, then type 20 and press Enter:

  ┌───────────────────────────────────────┐
  │OPERATOR     NUMBER          LABEL     │
  │       +            100                │
  │       +             20                │
  └───────────────────────────────────────┘

 The result window reads 120:
                                 ┌──────────────┐
                                 │           120│
                                 └──────────────┘
                                      RESULT

 Press Enter to pass the LABEL column again.
)page",

    // Page 4
    R"page( Last, type - and press Enter, then type 10 and press Enter:

  ┌───────────────────────────────────────┐         ┌──────────────┐
  │OPERATOR     NUMBER          LABEL     │         │           110│
  │       +            100                │         └──────────────┘
  │       +             20                │              RESULT
  │       -             10                │
  └───────────────────────────────────────┘

 That is all there is to it: the result window shows 110.

 The worksheet shows two halves side by side, each of 13 lines, so one page
 holds 26 lines.  When the left half is full, the lines go on at the top of
 the right half, and after the 26th line on page 2.  The top row of the
 screen shows the line the cursor is on, the session's name and the page; a
 * after the name means there are changes not yet saved.

 Most operators, like + and -, work on the result so far and the number on
 the same line.  Others, such as SQRT (square root) and 1/X, work on the
 result alone and take no number.  Type operators in the OPERATOR column;
 small letters become capitals.  An operator Sumtrail does not know is
 refused with a message on the bottom line of the screen, and the cursor
 stays until it is corrected.  The principal operators are listed on page 19
 of this help, all of them on pages 20 and 21, the adding-machine keys on 22.
)page",

    // Page 5
    R"page( Correcting Mistakes
 -------------------
 Any entry can be changed at any time.  Move the cursor back to it (the
 moving keys are on page 7): an operator or a number shows marked, and what
 you type replaces it; Backspace, Del, Right or End keep it, to change from
 its end.  After Enter every result below follows at once, which answers
 "what if": change the 20 of the example to 30, and the result shows 120.

 The Label Column
 ----------------
 A label of up to 15 characters, such as "Rent", tells what a line is for;
 it takes no part in the calculation.  A bank balance less two bills:

  ┌───────────────────────────────────────┐
  │OPERATOR     NUMBER          LABEL     │
  │       +        1250.00 Balance        │
  │       -          74.88 Electric       │
  │       -          48.49 Telephone      │
  └───────────────────────────────────────┘

 In the LABEL column Left and Right move within the text, Home and End go to
 its start and its end (Home at the start goes on to the OPERATOR column),
 Del and Backspace take characters away, and Ins switches between inserting
 and overwriting (an "I" in the bottom right corner shows insert).
)page",

    // Page 6
    R"page( Another Sample Problem
 ----------------------
 Work out 200 ÷ (2 + 3) + 7.

 Sumtrail always works on from the result so far, so first add 2 and 3,
 which gives 5.  Dividing 200 by 5 is the same as multiplying 200 by 1/5, and
 the operator 1/X turns the result into 1 divided by it.  So turn the 5 into
 1/5 with 1/X, multiply by 200 and add 7:

  ┌───────────────────────────────────────┐
  │OPERATOR     NUMBER          LABEL     │
  │       +              2                │
  │       +              3                │
  │     1/X                               │
  │       *            200                │
  │       +              7                │
  └───────────────────────────────────────┘

 For the third line, type 1/X in the OPERATOR column and press Enter.  The
 result window then shows 47.

 You could add 2 and 3 in your head and enter + 200, / 5 and + 7 instead;
 1/X saves that step when the divisor is itself a result, as 2 + 3 is here.
)page",

    // Page 7
    R"page( The result after each line of that worksheet:

       +              2       2
       +              3       5
     1/X                      0.2
       *            200      40
       +              7      47

 1/X takes no number, so Enter after 1/X takes the cursor past the NUMBER
 column.  Sumtrail always puts the cursor where the next entry belongs.

 Moving Around the Screen
 ------------------------
 Enter       the next entry: operator, number (if one is needed), label
 Tab         the next column, after LABEL the OPERATOR column of the next line
 Shift Tab   the column before (also called Backtab)
 Home, End   the OPERATOR or LABEL column of the line; in a label Home goes to
             the start of the text first, and End first keeps a marked entry
 Up, Down    the line above or below, in the same column
 Ctrl Home   the first line of the worksheet, and Ctrl End the last line
 PgUp, PgDn  the previous or next page of the worksheet
 Ctrl G      another page: Sumtrail asks for its number
)page",

    // Page 8
    R"page( The cursor goes no further than the empty line after the last line, and
 while the bottom line reports a fault in its line, it stays in that line.

 How to Exit Sumtrail
 --------------------
 On the worksheet, Esc ends Sumtrail.  If the session has changes that have
 not been saved, or the cell holds typing not yet stored, Sumtrail asks
 first: answer Y to quit, or N (or just Enter) to stay.  Everywhere else Esc
 goes back one step: from a help page to the options screen, and from the
 options screen to the worksheet.

 More About the Label Column
 ---------------------------
 If you do not use labels, choose "Off" under "Labels" on the options screen.
 Enter then skips the LABEL column and goes on to the next line; Tab and
 Shift Tab still reach it.  A character the PC character set lacks, such as
 a euro sign, cannot be stored: the bottom line says so, and the label stays.

 The Options Screen
 ------------------
 F1 on the worksheet opens the options screen.  It is laid out like the index
 of a book: headings, with the entries under them indented.  Up and Down move
 the highlight bar, and Enter acts on the highlighted entry.  The next page
 shows a part of it.
)page",

    // Page 9
    R"page(  ┌──────────────────────────────────────┐
  │■Exit Sumtrail (Esc)                  │
  │∙File                                 │
  │∙    ■Resume old session              │
  │∙    ∙Save transcript                 │
  │∙    ∙    ■New name                   │
  │∙    ∙    ■Present name               │
  │∙Instructions                         │
  │∙    ■General                         │
  │∙    ■Intermediate results, seeing    │
  │∙    ■Keys, special                   │
  │    ...                               │
  │∙Line                                 │
  │∙    ∙Delete (Ctrl D)                 │
  └──────────────────────────────────────┘

 The entries are in alphabetical order, as in an index.  There are three
 kinds of lines.

 1. Active lines, marked "■", do something when you press Enter on them:
    they change a setting, open a help page, save or resume a session,
    print, show an intermediate result, or end Sumtrail.  "General" under
    "Instructions" opens the first page of this help.
)page",

    // Page 10
    R"page( 2. Headings, such as "File" and "Save transcript", group the entries under
    them.  They are marked only with "∙", and Enter on them does nothing.

 3. Information lines, also marked only with "∙", tell you something.
    "Delete (Ctrl D)" under "Line", for example, reminds you that Ctrl D on
    the worksheet deletes a line.  Enter on them does nothing.

 A few lines are of two kinds at once.  "Exit Sumtrail (Esc)" is an active
 line: Enter on it ends Sumtrail, asking first if there are unsaved changes.
 It also tells you that Esc on the worksheet does the same.  "Result, show
 intermediate (F2)" is another such line.

 Where an entry is one of several choices, such as "Degrees" and "Radians"
 under "Angles", a "<" beside it marks the choice in force.  The next page
 shows the display settings.
)page",

    // Page 11
    R"page(  ┌──────────────────────────────────────┐
  │∙Angles                               │
  │∙    ■Degrees  <                      │
  │∙    ■Radians                         │
  │∙Display                              │
  │∙    ∙Format for numbers              │
  │∙    ∙    ■Automatically pick best  < │
  │∙    ∙    ■Decimal                    │
  │∙    ∙    ■Scientific notation        │
  │∙    ∙Labels                          │
  │∙    ∙    ■Off                        │
  │∙    ∙    ■On  <                      │
  └──────────────────────────────────────┘

 Decimal and Scientific notation ask how many places to show after the
 decimal point.  A setting takes effect at once, on the worksheet behind.

 The options screen has two pages.  PgDn shows the second page and PgUp the
 first.  Esc leaves the options screen and goes back to the worksheet, to
 the cell you left.
)page",

    // Page 12
    R"page( Storing Numbers in the Memories
 -------------------------------
 Sumtrail has ten memories, M1 to M10.  All ten stay in view at the bottom of
 the screen, around the result window.

 The operator STR1 stores the result so far in memory M1, STR2 in M2, and so
 on up to STR10.  It takes no number.  To use a memory, type its name, such
 as M1, in the NUMBER column instead of a number.

 For example, to work out (2 * 3) + (4 * 5):

  ┌───────────────────────────────────────┐
  │OPERATOR     NUMBER          LABEL     │
  │       +              2                │
  │       *              3                │
  │    STR1                Store 6 in M1  │
  │   CLEAR                               │
  │       +              4                │
  │       *              5                │
  │       +             M1                │
  └───────────────────────────────────────┘

 The result is 26.  CLEAR sets the result back to zero, so that the second
 product starts afresh.
)page",

    // Page 13
    R"page( In general, STRn stores the result in memory n, and Mn in the NUMBER
 column stands for the number in memory n.  CLEAR sets the result to zero
 and nothing else: the memories keep their numbers.  When you change an
 earlier line, the memories are worked out again along with the results.

 Looking at Intermediate Results
 -------------------------------
 The result window shows the result after the last line.  To see the result
 after an earlier line, move the cursor to the LABEL column of that line and
 press F2.  A second window opens under the word RESULT with the result
 after that line.  It stays until you press F2 again or the cursor moves.
 On the options screen, "Result, show intermediate (F2)" does the same for
 the line the cursor is on.

 Ending a Session Without Exiting Sumtrail
 -----------------------------------------
 To start a new calculation from scratch, type ZAP in the OPERATOR column of
 any line and press Enter.
)page",

    // Page 14
    R"page( ZAP replaces the session with a new blank one at once, without asking.
 The lines, the results, the memories and the session's name all go, and so
 do the print titles and headers.  Ctrl Z brings the lines and the name back
 (page 17); save the session first if you want to keep it (page 15).

 Deleting, Undeleting, and Inserting Lines
 -----------------------------------------
 Ctrl D deletes the line the cursor is on.  The lines below move up, and
 every result is worked out again.  The deleted line is kept in a paste
 buffer.

 Ctrl U puts a copy of the line in the paste buffer back in at the cursor:
 the line the cursor is on and those below it move down.  So Ctrl D, then
 Ctrl U on another line, moves a line.  The paste buffer keeps its line, so
 Ctrl U can put in several copies.

 Ctrl A inserts a blank line at the cursor; the line the cursor is on and
 those below it move down.  (On the empty line after the last line there is
 nothing to insert before, so Ctrl A does nothing there.)  A line inserted
 with Ctrl A must be filled in (or deleted with Ctrl D) before the cursor can
 leave it.
)page",

    // Page 15
    R"page( Saving a Session or Resuming a Saved Session
 --------------------------------------------
 On the options screen, "New name" under "Save transcript" asks "Save session
 as:"; type a name and press Enter (.st is added when it has no extension).
 "Present name", or Ctrl S on the worksheet, saves under the name last used.
 "Resume old session" lists the session files of the current directory, newest
 first: choose one with Enter, or "Another file" to type a name or path.

 Unsaved Work Is Kept
 --------------------
 While changes are unsaved, a moment after you stop typing, Sumtrail keeps
 them (the cell being typed too, as typed when it could be stored) in a
 recovery file in ~/.local/state/sumtrail, or $XDG_STATE_HOME/sumtrail.  If
 Sumtrail, the terminal or the computer stops before a save, the next start
 with the session, or "Resume old session" of it, offers to restore them.
 Ended from outside, Sumtrail also writes NAME.save beside the session file
 (untitled.st.save if never saved); the next start offers to open it.

 Printing a Session
 ------------------
 "Print" on the second options page opens the print set-up screen, and F3
 there prints the worksheet.  Tab and Enter go to the next field, Shift Tab
 to the one before, and Esc goes back to the options screen.  The set-up
 screen offers:
)page",

    // Page 16
    R"page( - up to two title lines, printed at the top of every page;
 - up to two column header lines, printed under the titles.  A preview box
   shows the first two lines of the worksheet as they will print;
 - labels printed on the right (R), on the left (L) or not at all (N);
 - a column of subtotals, the result after each line, or none (Y or N);
 - the number of blanks between the printed columns, 2 at first;
 - the number of lines on each page;
 - where the listing goes: P to the printer, F to a text file, or C to a
   text file without printer control (no form feeds).  For F and C,
   Sumtrail asks for the file's name and offers one.

 Keys Which Have a Special Meaning to Sumtrail
 ---------------------------------------------
 Besides the moving keys of page 7, these keys have a meaning of their own:

 CTRL A
 ------
 Inserts a blank line at the cursor (page 14).  The line must be filled in
 before the cursor can leave it.

 CTRL D
 ------
 Deletes the line the cursor is on and keeps it in the paste buffer.  The
 lines below move up and every result is worked out again.
)page",

    // Page 17
    R"page( CTRL G
 ------
 Goes to another page of the worksheet.  Sumtrail asks for the page number
 on the bottom line; type it and press Enter.  The cursor goes to the first
 line of that page.  Esc instead of a number leaves the cursor where it was.

 CTRL S
 ------
 Saves the session, as "Present name" on the options screen does: under the
 name last used, or, the first time, under a name Sumtrail asks for.  What
 you are typing in the cell is stored first, and the cursor stays there.

 CTRL U
 ------
 Undeletes: puts a copy of the line in the paste buffer back in at the
 cursor.  The line the cursor is on and those below it move down to make
 room.  The paste buffer keeps its line, so Ctrl U can put in more copies.

 CTRL Z, CTRL Y
 --------------
 Ctrl Z undoes the last change of the tape: a cell, a line inserted, deleted
 or undeleted, a paste, or a ZAP; pressed again, the one before (1,000 are
 kept).  Ctrl Y redoes what Ctrl Z undid, until something new is changed.  In
 a cell typed in but not yet left, Ctrl Z first puts back what the cell held.
)page",

    // Page 18
    R"page( PASTING, COPYING AND THE MOUSE
 ------------------------------
 Text pasted on the worksheet goes in at the cursor, one line of the tape for
 each line pasted; an answer or a field being typed takes its first line, and
 a Y/N question ignores it.  A click moves to a cell as the keys would, the
 wheel moves three lines (and turns the help pages).  Hold Shift to select
 text with the mouse.  Alt+C copies the result after the current line, Alt+T
 the whole tape, to the clipboard in terminals that allow it (see the README).

 ESC, CTRL C
 -----------
 Backs out one step, wherever you are.  On the worksheet it ends Sumtrail,
 asking first if there are unsaved changes.  While the bottom line asks a
 question, Esc cancels it.  Ctrl C does the same as Esc everywhere.

 F1
 --
 Opens the options screen (page 8).  In terminals that keep the function
 keys for themselves, Alt+1 does the same.

 F2
 --
 Shows the result after the line the cursor is on, in a second window under
 the word RESULT.
)page",

    // Page 19
    R"page( The cursor must be in the LABEL column.  F2 again, or moving the cursor,
 closes the window (page 13).  Alt+2 does the same as F2.

 F3
 --
 On the print set-up screen, prints the worksheet or writes it to a file
 (page 15).  Alt+3 does the same as F3; Esc cancels a print under way.

 Sumtrail Operators
 ------------------
 Here are the principal operators:

 +         - addition
 -         - subtraction
 /         - division
 *         - multiplication
 ^         - raise to a power
 CLEAR     - sets result to zero
 1/X       - reciprocal (1 divided by current result)
 STRn      - store in memory number n, where n is a number from 1 to 10
 ZAP       - replaces the current session with a new blank session

 The complete list follows on pages 20 and 21, the adding-machine keys on 22.
)page",

    // Page 20
    R"page( Now, here is the complete list:

 +         - addition
 -         - subtraction
 /         - division
 *         - multiplication
 ^         - raise to a power
 ABS       - absolute value
 ARCCOS    - inverse cosine
 ARCSIN    - inverse sine
 ARCTAN    - inverse tangent
 BINOM CO  - binomial coefficient from statistics and algebra.  Enter larger
             number first, then on next line enter BINOM CO operator, then
             on same line enter smaller number.
 CLEAR     - sets result to zero
 COS       - cosine
 COSH      - hyperbolic cosine
 CUBEROOT  - cube root
 EXP       - raises the mathematical constant e to the power of the current
             result
 !         - factorial
 Jn        - Bessel function of 1st kind of order n, where n is a number from 0
             to 99
 LN        - natural log (base = e)
)page",

    // Page 21
    R"page( LOG       - common log (base = 10)
 1/X       - reciprocal (1 divided by current result)
 POISSON   - The Poisson distribution from statistics.  Gives the probability
             of the current result (result must be a whole number).  The
             Poisson parameter is entered as the number following the POISSON
             operator on the same line.
 SIN       - sine
 SINH      - hyperbolic sine
 SQRT      - square root
 STRn      - store in memory number n, where n is a number from 1 to 10
 TAN       - tangent
 TANH      - hyperbolic tangent
 Yn        - Bessel function of 2nd kind of order n, where n is a number from 0
             to 9
 ZAP       - replaces the current session with a new blank session
)page",

    // Page 22
    R"page( Adding-machine keys
 -------------------
 These operators work as the keys of an adding machine.  The first five take
 a number n on their line; TOTAL and GT take none.

 %         - n percent of the result: 200 % 10 gives 20
 +%        - adds n percent (a markup, tax added): 200 +% 10 gives 220
 -%        - takes n percent off (a discount): 119 -% 19 gives 96.39
 NET%      - the net amount in a gross amount holding n percent tax:
             119 NET% 19 gives 100, where a discount of 19 percent gives 96.39
 ROUND     - rounds to n places, half away from zero: 2.675 ROUND 2 gives
             2.68 and -2.5 ROUND 0 gives -3; n from -12 to 12 (-2: hundreds)
 TOTAL     - the result is a total, kept for GT; the next line starts from 0
 GT        - grand total: the sum of the totals since the last GT

 Two prices with their tax, and what they come to (the results on the right):

       +            200  price              200
      +%             10  tax                220
   TOTAL                                    220
       +            119  gross              119
    NET%             19  net of tax         100
   TOTAL                                    100
      GT                 both               320
)page",
};

}  // namespace sumtrail
