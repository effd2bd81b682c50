/*
 * Drives the whole program from a typed tape through the print set-up to a listing file or a print
 * spooler, and checks what arrived there, the message and its colour, and which page is shown.
 * Files are written in a temporary directory that is also the working directory, so relative names
 * end up there. A stub stands in for the spooler and records what it receives. A success ends on
 * options page 2; a refused or cancelled request stays on the set-up page, and so does a file that
 * cannot be written, whereas a spooler failure is reported on page 2.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "print/print_setup_fixture.h"
#include "support/child_process.h"
#include "support/stub_spooler.h"
#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

// The worked example as the set-up's start values print it: labels on the
// right, no subtotals, spacing 2.
const std::string kBillsListing =
    "\n\n"
    "   525.20  Bank balance \n"
    "-   80.11  Electric Bill\n"
    "   ------\n"
    "   445.09\n";

// The members' order matters: cwd is built from the path of dir, and is destroyed before it.
class PrintOutput : public PrintSetupScreen {
 protected:
  PrintOutput() : cwd(dir.path()) {}

  // F3 with the destination given, from the first title.
  void printTo(char destination) { driver.type(std::string("<Tab><Tab><Tab><Tab>") + destination + "<F3>"); }

  TempDir dir;
  WorkingDirectory cwd;
};

// The extension of the session's name is replaced, not added to. The prompt takes 14 columns, so
// the ten letters of budget.txt fill columns 15 to 24 and the cursor stands in 25.
TEST_F(PrintOutput, AFileListingGoesBesideTheSessionUnderTheNameOffered) {
  typeBills();
  driver.session().sessionPath = "budget.st";
  openSetup();
  printTo('f');
  EXPECT_EQ(message(), "Listing file: budget.txt");
  EXPECT_EQ(cursor().column, 25) << "the cursor stands after the name offered";
  driver.type("<Enter>");
  EXPECT_EQ(readFile(dir / "budget.txt"), kBillsListing + "\f");
  EXPECT_EQ(driver.screen().visiblePage(), 2);
  EXPECT_EQ(driver.screen().activePage(), 2);
  EXPECT_EQ(message(2), "Listing written to budget.txt.");
  EXPECT_EQ(colours(25, 1, 2), "3,0");
}

// Four backspaces take the extension away and x is inserted after the u, which gives uxntitled;
// the extension is then put back on.
TEST_F(PrintOutput, TheNameOfferedCanBeEditedAndGetsTxtWhenItHasNoExtension) {
  typeBills();
  openSetup();
  printTo('c');
  EXPECT_EQ(message(), "Listing file: untitled.txt");
  driver.type("<BS><BS><BS><BS><Home><Right>x<Enter>");
  EXPECT_EQ(readFile(dir / "uxntitled.txt"), kBillsListing) << "C: no form feed";
  EXPECT_EQ(message(2), "Listing written to uxntitled.txt.");
}

// The field shows 64 places; the name offered is never cut to fit them.
TEST_F(PrintOutput, ALongNameOfferedIsWrittenWholeWhileTheFieldScrollsOverIt) {
  // The two directories and their slashes are 82 bytes long and the name with its extension 24, so
  // the name offered has 106 bytes for a field of 64 places in columns 15 to 78.
  const std::string directories = std::string(40, 'a') + "/" + std::string(40, 'b') + "/";
  std::filesystem::create_directories(dir / directories);
  typeBills();
  driver.session().sessionPath = directories + std::string(20, 'd') + ".st";  // 105 bytes
  const std::string offered = directories + std::string(20, 'd') + ".txt";
  openSetup();
  printTo('f');
  // With the cursor after the last character, one place is kept for it and 63 are left for the end
  // of the name, from its byte 43 on.
  EXPECT_EQ(message(), "Listing file: " + offered.substr(offered.size() - 63))
      << "the end of the name, then the cursor";
  EXPECT_EQ(cursor().column, 78);
  driver.type("<Home>");
  EXPECT_EQ(message(), "Listing file: " + offered.substr(0, 64));
  EXPECT_EQ(cursor().column, 15);
  driver.type("<Enter>");
  EXPECT_EQ(readFile(dir / offered), kBillsListing + "\f");
  // The message gives the last part of the path only, since the whole would not fit the line.
  EXPECT_EQ(message(2), "Listing written to " + std::string(20, 'd') + ".txt.");
  EXPECT_EQ(dir.names(), std::set<std::string>{std::string(40, 'a')}) << "nothing written anywhere else";
}

// Enter alone takes the N offered, which keeps the old file and returns to the set-up. The
// destination F is kept as well, so a second F3 asks for the name again at once.
TEST_F(PrintOutput, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  typeBills();
  writeFile(dir / "untitled.txt", "old\n");
  openSetup();
  printTo('f');
  driver.type("<Enter>");
  EXPECT_EQ(message(), "untitled.txt exists.  Replace it? (Y/N): N");
  driver.type("<Enter>");
  EXPECT_EQ(readFile(dir / "untitled.txt"), "old\n");
  EXPECT_EQ(driver.screen().visiblePage(), kSetupPage);
  EXPECT_EQ(message(), "Options: P (print), F (send to file), C (send to file - omit printer control)");

  driver.type("<F3><Enter>y<Enter>");
  EXPECT_EQ(readFile(dir / "untitled.txt"), kBillsListing + "\f");
  EXPECT_EQ(message(2), "Listing written to untitled.txt.");
}

TEST_F(PrintOutput, AFileThatCannotBeWrittenIsReportedAndTheSetUpStays) {
  typeBills();
  openSetup();
  printTo('f');
  // Twelve backspaces empty the field of untitled.txt. The directory typed instead does not exist;
  // .txt is still added to the name before the attempt, as the message shows.
  driver.type("<BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>no/such/place<Enter>");
  EXPECT_EQ(message(), "Cannot write place.txt: No such file or directory");
  EXPECT_EQ(colours(25, 1), "12,0");
  EXPECT_EQ(driver.screen().visiblePage(), kSetupPage);
  // The failed attempt must leave nothing behind in the directory, not even a partly written file.
  EXPECT_EQ(dir.names(), std::set<std::string>{});

  driver.type("<F3><Esc>");
  EXPECT_EQ(message(), "Options: P (print), F (send to file), C (send to file - omit printer control)")
      << "Esc on the name gives up and stays";
  EXPECT_EQ(driver.screen().visiblePage(), kSetupPage);
}

// The listing offered beside a session in a shared directory (/tmp) is not
// written through a link another user planted there to point into the
// user's own files.
TEST_F(PrintOutput, AListingIsNotWrittenThroughALinkAnotherUserPlantedInASharedDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user (nobody) needs root";
  ::chmod(dir.path().c_str(), 0755);
  // The shared directory has the mode of /tmp, writable for everyone with the sticky bit set. The
  // private one is closed to the other user, which does not matter for planting the link: making a
  // symbolic link needs no access to its target.
  std::filesystem::create_directory(dir / "shared");
  ::chmod((dir / "shared").c_str(), 01777);
  std::filesystem::create_directory(dir / "private");
  ::chmod((dir / "private").c_str(), 0700);
  ASSERT_EQ(inChildAsNobody([&] {
              return ::symlink((dir / "private/budget.txt").c_str(), (dir / "shared/budget.txt").c_str()) == 0
                         ? std::string("planted")
                         : std::string("not planted");
            }),
            "planted");
  typeBills();
  driver.session().sessionPath = "shared/budget.st";
  openSetup();
  printTo('f');
  EXPECT_EQ(message(), "Listing file: shared/budget.txt");
  driver.type("<Enter>");
  EXPECT_EQ(message(), "Cannot write budget.txt: a link owned by another user in a shared directory");
  EXPECT_EQ(colours(25, 1), "12,0");
  EXPECT_EQ(driver.screen().visiblePage(), kSetupPage);
  // The link's target did not exist before, so there was nothing to ask about replacing. A write
  // that followed the link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(dir / "private/budget.txt"));
}

// The listing replaces the file the question named, even when the link is
// pointed elsewhere while the question waits.
TEST_F(PrintOutput, ThroughALinkTheListingReplacesTheFileTheQuestionNamed) {
  std::filesystem::create_directory(dir / "lists");
  writeFile(dir / "lists/a.txt", "agreed to be replaced");
  writeFile(dir / "lists/b.txt", "never asked about");
  // A relative target is resolved from the directory of the link, so both links lead into lists
  // below the temporary directory.
  std::filesystem::create_symlink("lists/a.txt", dir / "budget.txt");
  typeBills();
  driver.session().sessionPath = "budget.st";
  openSetup();
  printTo('f');
  driver.type("<Enter>");
  EXPECT_EQ(message(), "budget.txt is a link to lists/a.txt.  Replace lists/a.txt? (Y/N): N");
  std::filesystem::remove(dir / "budget.txt");
  std::filesystem::create_symlink("lists/b.txt", dir / "budget.txt");
  driver.type("y<Enter>");
  // The message names the file really written, not the link through which it was asked for.
  EXPECT_EQ(message(2), "Listing written to lists/a.txt.");
  EXPECT_EQ(readFile(dir / "lists/a.txt"), kBillsListing + "\f");
  EXPECT_EQ(readFile(dir / "lists/b.txt"), "never asked about");
}

TEST_F(PrintOutput, ThePrinterGetsTheListingThroughLpAndItsRequestIdIsShown) {
  StubSpooler spooler;
  // The doubled backslash passes the stub a backslash and an n, not a line break. The message
  // expected below ends without either.
  spooler.install("lp", "request id is desk-12 (1 file(s))\\n", "");
  typeBills();
  openSetup();
  driver.type("<F3>");
  EXPECT_EQ(spooler.received(), kBillsListing + "\f");
  EXPECT_EQ(driver.screen().visiblePage(), 2);
  EXPECT_EQ(message(2), "Sent to the printer: request id is desk-12 (1 file(s))");
  EXPECT_EQ(colours(25, 1, 2), "3,0");
  EXPECT_EQ(driver.text(4, 10, 23, 0), "        525.20") << "the worksheet is back on its page";
  EXPECT_EQ(driver.text(1, 1, 4, 0), "Line");
}

// A print server that never answers holds the print for ever. Esc ends the
// spooler and all it started, polite or not, and the set-up screen is back.
TEST_F(PrintOutput, EscCancelsAPrintThatNeverEndsAndLeavesNoProcessBehind) {
  typeBills();
  for (const bool deaf : {false, true}) {
    SCOPED_TRACE(deaf ? "deaf to SIGTERM" : "polite");
    StubSpooler spooler;
    spooler.installStuck("lp", deaf);
    openSetup();
    driver.feed("<F3>");
    // The processes are noted while the print still hangs, because they are looked up by number
    // after Esc. Two are expected, so ending just one of them would not pass.
    const std::vector<pid_t> started = spooler.stuckProcesses();
    ASSERT_EQ(started.size(), 2u) << "the spooler did not start";
    driver.type("<Esc>");
    EXPECT_EQ(message(), "Printing cancelled.");
    EXPECT_EQ(driver.screen().visiblePage(), kSetupPage);
    EXPECT_EQ(driver.text(4, 10, 23, 0), "        525.20") << "the worksheet is back on its page";
    for (const pid_t pid : started) EXPECT_TRUE(processGone(pid)) << "process " << pid << " was left running";
    // A cancelled print stays on the set-up page, so it takes two Esc to get back to the
    // worksheet, where openSetup() starts.
    driver.type("<Esc><Esc>");
  }
}

// The first spooler runs, writes to its error output and ends with status 1; its text is passed on
// to the user. In the second case nothing is installed. Both end on options page 2, so a single
// Esc leads back to the worksheet.
TEST_F(PrintOutput, APrinterFailureIsReportedNeverSilent) {
  struct Case {
    bool installed;
    const char* errors;
    const char* message;
  };
  const Case cases[] = {
      {true, "lp: Error - The printer or class does not exist.\\n",
       "Cannot print: lp: Error - The printer or class does not exist."},
      {false, "", "Cannot print: no print spooler (lp or lpr) was found."},
  };
  typeBills();
  for (const Case& c : cases) {
    StubSpooler spooler;
    if (c.installed) spooler.install("lp", "", c.errors, 1);
    openSetup();
    driver.type("<F3>");
    EXPECT_EQ(message(2), c.message);
    EXPECT_EQ(colours(25, 1, 2), "12,0");
    driver.type("<Esc>");
  }
}

TEST_F(PrintOutput, F3RefusesWhatCannotBePrinted) {
  StubSpooler spooler;
  spooler.install("lp", "", "");
  openSetup();
  driver.type("<F3>");
  EXPECT_EQ(message(), "There is nothing to print.");
  EXPECT_EQ(colours(25, 1), "12,0");
  driver.type("<Esc><Esc>");

  typeBills();
  openSetup();
  // Two Shift-Tabs from the first title wrap round past the lines per page to the spacing, and the
  // two blanks overwrite its start value. F3 must check this field as Tab would, or an unusable
  // spacing would reach the listing.
  driver.type("<BackTab><BackTab>  <F3>");
  EXPECT_EQ(message(), "Spacing between columns must be at least 1.") << "F3 checks the field being left";
  EXPECT_FALSE(spooler.ran());
  // Typing 3 over the first place leaves "3 ", read as 3. Operator, three blanks and the number
  // then make the ten places of each line below.
  driver.type("<Home>3<F3>");
  // The labels setting forced to N on the visit without labels stays N.
  EXPECT_EQ(spooler.received(),
            "\n\n"
            "    525.20\n"
            "-    80.11\n"
            "    ------\n"
            "    445.09\n\f")
      << "and takes an accepted spacing over";
}

TEST_F(PrintOutput, SettingsGrownTooWideSinceTheyWereChosenAreRefusedAndThePreviewKeepsToItsBox) {
  StubSpooler spooler;
  spooler.install("lp", "", "");
  typeBills();
  // Accepted when the labels were short; the labels have grown since.
  setFixed(print().columnSpacing, "30");
  // Both values are set directly, past the check made on the screen. Operator 1, number 6 and
  // label 13 with two gaps of 30 already make 80 columns, more than the 78 inside the box.
  setFixed(print().spacer, std::string(30, ' '));
  openSetup();
  // Both edges of the preview row must keep their character, and the right one its colour, though
  // the text is wider than the box.
  EXPECT_EQ(row(17, 1, 1), "│");
  EXPECT_EQ(row(17, 80, 80), "│");
  EXPECT_EQ(colours(17, 80), "0,3");
  driver.type("<F3>");
  EXPECT_EQ(message(), "Output too wide.  Suggest you reduce inter-column spacing.");
  EXPECT_FALSE(spooler.ran());
}

}  // namespace
}  // namespace sumtrail::test

namespace sumtrail::test {
namespace {

TEST_F(PrintOutput, ACellBeingTypedSurvivesThePrinterTakingTheWorksheetPage) {
  StubSpooler spooler;
  spooler.install("lp", "", "");
  typeBills();
  driver.type("*<Enter>3");  // the number of a third line, not entered yet
  openSetup();
  driver.type("<F3>");
  // The worksheet's first line is on row 4, so the third is on row 6.
  EXPECT_EQ(driver.text(6, 10, 23, 0), "             3");
  EXPECT_EQ(colours(6, 23, 0), "0,7") << "still the marked cell";
  // Esc leaves the options page and Enter completes the number that was interrupted. The result
  // shows that the line was taken in whole: 445.09 x 3 = 1335.27.
  driver.type("<Esc><Enter>");
  EXPECT_EQ(driver.session().lines.numText(2), "3");
  EXPECT_DOUBLE_EQ(driver.session().lines.result(2), 1335.27);
}

}  // namespace
}  // namespace sumtrail::test
