// Text that came from the user or from a file is drawn glyph for glyph: the
// code page 437 control glyphs (0x01-0x1F, 0x7F) in a label or a file name
// take one cell each and never act as a line feed or any other control.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "options/session_actions.h"
#include "options/session_fixture.h"
#include "worksheet/main_screen.h"

namespace sumtrail::test {
namespace {

std::vector<char> controlBytes() {
  std::vector<char> bytes;
  for (int b = 0x01; b < 0x20; ++b) bytes.push_back(static_cast<char>(b));
  bytes.push_back('\x7F');
  return bytes;
}

class ControlGlyphs : public test::SessionActionFixture {
 protected:
  // The worksheet rows 4 and 5 (lines 0 and 1) with the glyph in line 0's label.
  std::vector<std::string> linesWithLabel(const std::string& label) {
    typeTape({{"+", "1", label}, {"-", "2", "next"}});
    ActivePageSaver worksheet(program.screen, 0);
    drawPageLines(program, 0);
    return {text(4, 1, 80, 0), text(5, 1, 80, 0)};
  }
};

TEST_F(ControlGlyphs, ALabelShowsEachControlGlyphInItsOwnCell) {
  const std::vector<std::string> plain = linesWithLabel("abZcd");
  for (char b : controlBytes()) {
    std::string expected = plain[0];
    expected[26] = b;  // the label starts in column 25
    EXPECT_EQ(linesWithLabel(std::string("ab") + b + "cd"), (std::vector<std::string>{expected, plain[1]}))
        << "byte " << int(b);
  }
}

TEST_F(ControlGlyphs, AFileNameShowsEachControlGlyphInTheChooserAndTheTitleRow) {
  for (char b : controlBytes()) {
    const std::string name = std::string("x") + b + "y.st";
    const std::filesystem::path file = dir / cp437ToUtf8(name);
    test::writeFile(file, "Sumtrail session 1\n+\t1\t\n");
    keyboard.add("<Esc>");
    EXPECT_FALSE(resumeSession(program));
    std::string row = text(4, 1, 47, 3);
    EXPECT_EQ(row, "\xFE" + name + std::string(46 - name.size(), ' ')) << "byte " << int(b);
    EXPECT_EQ(text(5, 1, 78, 3), std::string(78, ' ')) << "byte " << int(b);
    std::filesystem::remove(file);

    const std::string rule = text(2, 1, 80, 0);
    program.session.sessionPath = name;
    {
      ActivePageSaver worksheet(program.screen, 0);
      showSessionName(program);
    }
    EXPECT_EQ(text(1, 34, 47, 0), "   \"" + name + "\"   ") << "byte " << int(b);
    EXPECT_EQ(text(2, 1, 80, 0), rule) << "byte " << int(b);
  }
}

}  // namespace
}  // namespace sumtrail::test
