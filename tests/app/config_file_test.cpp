// Where the settings file is looked for, and reading it from disk: a missing
// file is no fault, one that cannot be read is named and left unused.
#include "app/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

TEST(ConfigFile, IsLookedForUnderAnAbsoluteXdgConfigHomeOrElseUnderHome) {
  const struct {
    // Null stands for an unset variable, as getenv returns it. The loop swaps in "(unset)" when it
    // reports a failure, since a null char pointer must not be streamed.
    const char* xdg;
    std::string home;
    std::string path;
  } cases[] = {
      {"/etc/mine", "/home/ann", "/etc/mine/sumtrail/config"},
      {nullptr, "/home/ann", "/home/ann/.config/sumtrail/config"},
      {"", "/home/ann", "/home/ann/.config/sumtrail/config"},
      {"relative/dir", "/home/ann", "/home/ann/.config/sumtrail/config"},  // ignored, as the base directories ask
      {nullptr, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(configFilePath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
}

TEST(ConfigFile, IsReadWhenItIsThereAndNamedWhenItCannotBe) {
  TempDir dir;
  writeFile(dir / "config", "angle = radians\nbogus\n");
  std::filesystem::create_directory(dir / "folder");
  // One byte over the limit is the smallest size refused, so a check off by one would show here.
  writeFile(dir / "huge", std::string(kMaxConfigFileBytes + 1, '#'));

  // The bad second line costs a warning with its number; the good line before it still takes
  // effect.
  const ConfigReading read = readConfigFile(dir / "config");
  EXPECT_EQ(read.options.settings.angleUnit, AngleUnit::Radians);
  EXPECT_EQ(read.warnings, std::vector<std::string>{"config line 2: not a \"key = value\" line: \"bogus\""});

  // Three ways to be absent: no such name, a path that runs through the regular file "config", and
  // the empty path configFilePath gives when there is no home. The defaults must hold for each.
  for (const std::string& absent : {dir / "none", dir / "none/config", std::string()}) {
    const ConfigReading none = readConfigFile(absent);
    EXPECT_TRUE(none.warnings.empty()) << absent;
    EXPECT_EQ(none.options.settings.angleUnit, AngleUnit::Degrees) << absent;
  }

  EXPECT_EQ(readConfigFile(dir / "folder").warnings,
            std::vector<std::string>{"config: cannot read " + (dir / "folder") + ": Is a directory; not used"});
  EXPECT_EQ(readConfigFile(dir / "huge").warnings,
            std::vector<std::string>{"config: cannot read " + (dir / "huge") + ": larger than 64 KiB; not used"});
}

}  // namespace
}  // namespace sumtrail::test
