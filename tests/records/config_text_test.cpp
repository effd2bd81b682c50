// The settings file's text: what each line sets, and the warning for each
// line that cannot be used, which leaves its setting as it was.
#include "records/config_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumtrail::test {
namespace {

// Every start option in one line, so a case shows all of them at a glance.
std::string summary(const StartOptions& o) {
  // Both literals decay to const char*, so the lambda has one return type although "on" and "off"
  // differ in length.
  const auto onOff = [](bool on) { return on ? "on" : "off"; };
  const Settings& s = o.settings;
  // Only Automatic and Decimal are tested by name; any other value reads as scientific.
  const char* format = s.numberFormat == NumberFormat::Automatic ? "automatic"
                       : s.numberFormat == NumberFormat::Decimal ? "decimal"
                                                                 : "scientific";
  // The chain starts from a std::string because + cannot join two character pointers. Its wording
  // is repeated in kStart and in the expected options of the cases below, so a change here must be
  // made there too.
  return std::string("intro ") + onOff(o.showIntro) + ", angle " +
         (s.angleUnit == AngleUnit::Degrees ? "degrees" : "radians") + ", format " + format + ", places " +
         std::to_string(s.places) + ", labels " + onOff(s.labelsOn) + ", insert " + onOff(s.insertMode) + ", mouse " +
         onOff(o.mouse) + ", title " + onOff(o.windowTitle);
}

// Spelled out instead of computed from a default StartOptions, so a changed start value makes the
// cases fail. A case that expects this text shows that its lines had no lasting effect.
const std::string kStart =
    "intro on, angle degrees, format automatic, places 5, labels on, insert off, mouse on, title on";

struct ConfigCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::string text;
  std::string options;  // summary() afterwards
  // Compared as a whole and in this order, so a missing, extra or swapped warning fails the case.
  std::vector<std::string> warnings;
};

// GoogleTest finds this through argument-dependent lookup and shows the case's name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigText : public ::testing::TestWithParam<ConfigCase> {};

// Options and warnings are checked with EXPECT, so one run shows both when a line is wrongly
// accepted or wrongly refused.
TEST_P(ConfigText, SetsWhatItsLinesSayAndSkipsTheRestWithAWarning) {
  const ConfigReading r = readConfigText(GetParam().text);
  EXPECT_EQ(summary(r.options), GetParam().options);
  EXPECT_EQ(r.warnings, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigText,
    ::testing::Values(
        ConfigCase{"Empty", "", kStart, {}},
        ConfigCase{"OnlyCommentsAndBlankLines", "# my settings\n\n   \t\n  # indented\n", kStart, {}},
        ConfigCase{"EverySetting",
                   "intro = off\nangle = radians\nformat = decimal\nplaces = 12\n"
                   "labels = off\ninsert = on\nmouse = off\ntitle = off\n",
                   "intro off, angle radians, format decimal, places 12, labels off, insert on, mouse off, title off",
                   {}},
        // As editors on other systems write it: a byte order mark, CRLF,
        // capitals, tabs, no final line feed, comments after a value.
        ConfigCase{"AnyCaseBlanksCrLfAndTrailingComments",
                   "\xEF\xBB\xBF"
                   "Angle=Radians\r\n\tFORMAT\t=  Scientific # for the lab\r\nplaces = 3",
                   "intro on, angle radians, format scientific, places 3, labels on, insert off, mouse on, title on",
                   {}},
        ConfigCase{"TheLastLineOfASettingWins", "angle = radians\nangle = degrees\n", kStart, {}},
        ConfigCase{"UnknownSetting",
                   "colour = red\nintro = off\n",
                   "intro off, angle degrees, format automatic, places 5, labels on, insert off, mouse on, title on",
                   {"config line 1: unknown setting \"colour\" (angle, format, insert, intro, labels, mouse, places, "
                    "title)"}},
        ConfigCase{"NotAKeyValueLine",
                   "intro\n= off\n",
                   kStart,
                   {"config line 1: not a \"key = value\" line: \"intro\"",
                    "config line 2: not a \"key = value\" line: \"= off\""}},
        ConfigCase{"ValuesOutsideTheirChoices",
                   "angle = grads\nformat = engineering\nlabels = yes\nmouse =\ninsert = on\n",
                   "intro on, angle degrees, format automatic, places 5, labels on, insert on, mouse on, title on",
                   {"config line 1: angle must be degrees or radians, not \"grads\"",
                    "config line 2: format must be automatic, decimal or scientific, not \"engineering\"",
                    "config line 3: labels must be on or off, not \"yes\"",
                    "config line 4: mouse must be on or off, not \"\""}},
        ConfigCase{"PlacesOutOfRange",
                   "places = 13\nplaces = -1\nplaces = 2.5\nplaces = 007\n",
                   kStart,
                   {"config line 1: places must be a whole number from 0 to 12, not \"13\"",
                    "config line 2: places must be a whole number from 0 to 12, not \"-1\"",
                    "config line 3: places must be a whole number from 0 to 12, not \"2.5\"",
                    "config line 4: places must be a whole number from 0 to 12, not \"007\""}},
        // Scientific notation shows at most 6 places, in whichever order the
        // two lines come; the places line is the one skipped.
        ConfigCase{"PlacesBeyondScientificNotation",
                   "places = 2\nplaces = 9\n# later\nformat = scientific\n",
                   "intro on, angle degrees, format scientific, places 2, labels on, insert off, mouse on, title on",
                   {"config line 2: places must be from 0 to 6 with scientific notation, not 9"}},
        ConfigCase{"EveryPlacesLineBeyondScientificNotationIsSkipped",
                   "places = 3\nplaces = 8\nplaces = 9\nformat = scientific\n",
                   "intro on, angle degrees, format scientific, places 3, labels on, insert off, mouse on, title on",
                   {"config line 2: places must be from 0 to 6 with scientific notation, not 8",
                    "config line 3: places must be from 0 to 6 with scientific notation, not 9"}},
        ConfigCase{"ControlCharactersAndLongValuesAreQuotedSafely",
                   "title = \x1b[31mred\nangle = " + std::string(50, 'x') + "\n",
                   kStart,
                   {"config line 1: title must be on or off, not \"?[31mred\"",
                    "config line 2: angle must be degrees or radians, not \"" + std::string(40, 'x') + "...\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above are registered as Cases/ConfigText, so this plain TEST can use the suite name
// without the parameterised fixture.
TEST(ConfigText, AFileOfNothingButBadLinesGivesTenWarningsAndACount) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "nonsense\n";
  const ConfigReading r = readConfigText(text);
  // Must be an ASSERT: the lines below index the vector and would read past its end if it were
  // shorter. Index 10 is the last one only while kMaxConfigWarnings is 10.
  ASSERT_EQ(r.warnings.size(), kMaxConfigWarnings + 1);
  EXPECT_EQ(r.warnings[9], "config line 10: not a \"key = value\" line: \"nonsense\"");
  EXPECT_EQ(r.warnings[10], "config: 15 more bad lines skipped");
  EXPECT_EQ(summary(r.options), kStart);
}

}  // namespace
}  // namespace sumtrail::test
