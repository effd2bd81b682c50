// The chooser of a session to resume, on display page 3.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

#include "options/session_actions.h"
#include "options/session_fixture.h"
#include "options/session_listing.h"

namespace sumtrail {
namespace {

using test::writeFile;

// Builds a valid file whose tape lines are all alike; zero lines leaves just the header.
std::string sessionText(int lines, const std::string& label) {
  std::string text = "Sumtrail session 1\n";
  for (int i = 0; i < lines; ++i) text += "+\t1\t" + label + "\n";
  return text;
}

class SessionChooser : public test::SessionActionFixture {
 protected:
  // A session file of the given lines whose last change was age seconds ago.
  void makeFile(const std::string& name, int lines, int age, const std::string& text = "") {
    // A given text replaces the generated one, and lines is then ignored. Otherwise each label
    // repeats the start of the file's name, so that label() tells which file was resumed.
    writeFile(dir / name, text.empty() ? sessionText(lines, name.substr(0, 15)) : text);
    // Set after writing, because writing would move the change time back to the present. The ages
    // count from one fixed moment, which keeps the order exact however long the test runs.
    const timespec times[2] = {{now - age, 0}, {now - age, 0}};
    ::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
  }

  std::string row(int r) const { return text(r, 1, 78, 3); }
  std::string label() const { return program.session.lines.label(0); }

  std::time_t now = std::time(nullptr);
};

TEST_F(SessionChooser, ListsSessionFilesNewestFirstWithDateAndLines) {
  // Created out of order on purpose: sorted by age, 100, 200, 300, 350 and 400 seconds give rows 4
  // to 8.
  makeFile("oldest.st", 3, 400);
  makeFile("LOUD.ST", 12, 100);
  makeFile("budget.st.save.1", 1, 200);
  makeFile("crash.save", 0, 300, "this is not a session\n");
  // Far more lines than a session may have: the count stops past the limit.
  makeFile("huge.st", 0, 350, sessionText(200000, ""));
  // This and the next file are newer than LOUD.ST, so if either were listed it would take row 4
  // and push the others down.
  makeFile("notes.txt", 2, 50);
  makeFile("budget.stx", 2, 50);
  // The name matches the pattern; only being a folder keeps it out.
  std::filesystem::create_directory(dir / "folder.st");

  keyboard.add("<Esc>");
  EXPECT_FALSE(resumeSession(program));

  EXPECT_EQ(text(1, 32, 49, 3), "RESUME OLD SESSION");
  EXPECT_EQ(row(3).substr(0, 36),
            "\xFE"
            "Another file: type its name or path");
  const std::regex date("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d");
  struct Expected {
    int row;
    std::string name;
    std::string lines;
  };
  for (const Expected& e : {Expected{4, "LOUD.ST", "   12 lines"}, Expected{5, "budget.st.save.1", "    1 line "},
                            Expected{6, "crash.save", "no session "}, Expected{7, "huge.st", ">4090 lines"},
                            Expected{8, "oldest.st", "    3 lines"}}) {
    // Offsets in the string count from 0 and columns from 1: the name fills columns 2 to 47, the
    // date starts at column 50 and the count at column 68.
    const std::string r = row(e.row);
    EXPECT_EQ(r.substr(0, 47), "\xFE" + e.name + std::string(46 - e.name.size(), ' ')) << e.row;
    EXPECT_TRUE(std::regex_match(r.substr(49, 16), date)) << r;
    EXPECT_EQ(r.substr(67), e.lines) << e.row << ": the count fills its column and no more";
  }
  EXPECT_EQ(row(9), std::string(78, ' ')) << "other files and folders are not listed";
  EXPECT_EQ(colours(4, 1, 3), "0,3") << "the newest file is highlighted";
  EXPECT_EQ(colours(3, 1, 3), "0,7");
  EXPECT_EQ(text(24, 1, 80, 3), std::string(80, '\xCD'));
  EXPECT_EQ(messageLine(3), "\x18\x19 PgUp PgDn Home End choose   ENTER resumes   Esc returns to options");
}

// A session and its emergency copy differ at their ends only: a long name
// keeps its end, cut in its middle as the title row cuts it.
TEST_F(SessionChooser, ALongNameIsCutInItsMiddleSoItsEndStaysApart) {
  // 51 characters, and 56 with ".save", so both are too long for the 46 columns of the name.
  const std::string name = "household-budget-for-the-year-2027-final-version.st";
  makeFile(name, 1, 100);
  makeFile(name + ".save", 1, 200);
  keyboard.add("<Esc>");
  EXPECT_FALSE(resumeSession(program));
  for (const auto& [r, end] : {std::pair{4, std::string("version.st")}, std::pair{5, std::string("version.st.save")}}) {
    std::string shown = text(r, 2, 47, 3);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_TRUE(shown.starts_with("household-budget-for-th")) << shown;
    EXPECT_TRUE(shown.ends_with(end)) << shown;
    EXPECT_EQ(shown.size(), 46U) << shown;
    // The string began at column 2, so an index into it becomes a column by adding 2. The byte
    // read there is a plain "~", and the cell's Unicode value shows the real mark.
    const std::size_t mark = 2 + shown.find('~');
    EXPECT_EQ(program.screen.cell(3, r, static_cast<int>(mark)).unicode, U'\u2026') << shown;
    EXPECT_EQ(text(r, 48, 49, 3), "  ") << "the date keeps its column";
  }
}

TEST_F(SessionChooser, AnEmptyFolderSaysSo) {
  keyboard.add("<Esc>");
  EXPECT_FALSE(resumeSession(program));
  EXPECT_EQ(colours(3, 1, 3), "0,3") << "only the entry for typing a path remains";
  std::string expected = "  There are no session files (*.st, *.save) in this folder.";
  // Padded to the full row, so that the comparison also proves that nothing follows the text.
  expected.resize(78, ' ');
  EXPECT_EQ(row(4), expected);
}

struct Choice {
  const char* keys;
  const char* resumed;  // the file whose lines come back
};

// GoogleTest finds this by the type's namespace and prints the keys when a case fails.
void PrintTo(const Choice& c, std::ostream* os) { *os << "keys " << c.keys; }

class SessionChooserKeys : public SessionChooser, public ::testing::WithParamInterface<Choice> {};

TEST_P(SessionChooserKeys, EnterResumesTheHighlightedFile) {
  std::filesystem::create_directory(dir / "sub");
  makeFile("new.st", 1, 10);
  makeFile("mid.st", 1, 20);
  makeFile("old.st", 1, 30);
  // Lies in a subfolder and is not listed, so it can be reached only by typing its path.
  makeFile("sub/deep.st", 1, 40);
  keyboard.add(GetParam().keys);
  ASSERT_TRUE(resumeSession(program)) << messageLine(3);
  // makeFile uses the name as the label, so one string checks both the lines that came back and
  // the path remembered.
  EXPECT_EQ(label(), GetParam().resumed);
  EXPECT_EQ(program.session.sessionPath, GetParam().resumed);
  // A leftover key would mean that the chooser closed sooner than the case intended.
  EXPECT_TRUE(keyboard.empty());
}

// The entries are the line for typing a name, new.st, mid.st and old.st, with the highlight
// starting on new.st. Moves stop at both ends: after End, Down stays on old.st and Up reaches
// mid.st. Esc while typing gives up the name but not the chooser, so Down then goes from the
// typing line to new.st.
INSTANTIATE_TEST_SUITE_P(Cases, SessionChooserKeys,
                         ::testing::Values(Choice{"<Enter>", "new.st"}, Choice{"<Down><Enter>", "mid.st"},
                                           Choice{"<End><Enter>", "old.st"}, Choice{"<PgDn><Enter>", "old.st"},
                                           Choice{"<End><Down><Up><Enter>", "mid.st"},
                                           Choice{"<PgDn><PgUp><Down><Enter>", "new.st"},
                                           Choice{"<Up><Up><Enter>sub/deep<Enter>", "sub/deep.st"},
                                           Choice{"<Home><Enter>old.st<Enter>", "old.st"},
                                           // A typed name finds the file saving it would have made.
                                           Choice{"<Home><Enter>mid.<Enter>", "mid.st"},
                                           Choice{"<Home><Enter>dummy<Esc><Down><Enter>", "new.st"}));

TEST_F(SessionChooser, AFailedChoiceIsReportedAndTheChoiceGoesOn) {
  makeFile("good.st", 1, 20);
  makeFile("bad.st", 0, 10, "Sumtrail session 1\nJ100\t\t\n");
  keyboard.add("<Enter><Down><Enter>");
  ASSERT_TRUE(resumeSession(program));
  EXPECT_EQ(label(), "good.st");
  EXPECT_EQ(messageLine(3), "Cannot resume bad.st: line 2: not a valid operator \"J100\"");
}

TEST_F(SessionChooser, ScrollsToKeepTheHighlightInView) {
  // A higher number means an older file: tape100.st comes first and tape124.st last.
  for (int i = 0; i < 25; ++i) makeFile("tape" + std::to_string(100 + i) + ".st", 1, 10 * (i + 1));
  keyboard.add("<End><Esc>");
  EXPECT_FALSE(resumeSession(program));
  EXPECT_EQ(row(22).substr(0, 12),
            "\xFE"
            "tape124.st ");
  EXPECT_EQ(colours(22, 1, 3), "0,3");
  // Counting from 0, the typing line is entry 0 and tape100.st is entry 1, so tape124.st is entry
  // 25. Rows 3 to 22 hold 20 entries, which puts entry 6, tape105.st, at the top.
  EXPECT_EQ(row(3).substr(0, 12),
            "\xFE"
            "tape105.st ")
      << "entries 6 to 25 of 26 are shown";
}

TEST(SessionFileNames, MatchSessionFilesAndEmergencyCopiesInAnyCase) {
  struct Case {
    const char* name;
    bool listed;
  };
  // A number may follow ".save" but must be digits to the end, so "budget.save." and
  // "budget.save.1a" fail. "save.1" fails because no dot stands before "save".
  for (const Case& c : {Case{"budget.st", true}, Case{"BUDGET.ST", true}, Case{"a.St", true}, Case{".st", true},
                        Case{"budget.st.save", true}, Case{"untitled.st.save.12", true}, Case{"x.SAVE.3", true},
                        Case{"budget.stx", false}, Case{"budget", false}, Case{"budget.save.", false},
                        Case{"budget.save.1a", false}, Case{"budget.txt.1", false}, Case{"save.1", false}}) {
    EXPECT_EQ(isSessionFileName(c.name), c.listed) << c.name;
  }
}

}  // namespace
}  // namespace sumtrail
