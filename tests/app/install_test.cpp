// The manual page renders without a warning and keeps up with the program
// (its version and every option the usage text offers) and with the README
// (the signals), and the install puts it, the program and the licence in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

const std::string kManual = std::string(SUMTRAIL_SOURCE_DIR) + "/doc/sumtrail.1";

TEST(ManualPage, RendersWithoutWarnings) {
  const CommandResult r = runCommand({"groff", "-ww", "-man", "-z", kManual});
  if (r.status == 127) GTEST_SKIP() << "groff is not installed (Debian: groff-base)";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, "");
}

TEST(ManualPage, NamesTheProgramsVersionAndEveryOptionOfTheUsageText) {
  const std::string manual = readFile(kManual);
  EXPECT_NE(manual.find(".TH SUMTRAIL 1 "), std::string::npos);
  EXPECT_NE(manual.find("\"sumtrail " SUMTRAIL_VERSION "\""), std::string::npos);
  // Long options as roff writes them, with the hyphens escaped.
  const std::string usage = usageText();
  const std::regex option("--([a-z-]+)");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
    std::string escaped = "\\-\\-";
    for (const char c : (*it)[1].str()) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(escaped), std::string::npos) << (*it)[0];
  }
}

// The signal names between two texts of a document, in their order.
std::vector<std::string> signalsBetween(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  const std::size_t end = text.find(to, start);
  if (start == std::string::npos || end == std::string::npos) return {"(" + from + " ... " + to + " not found)"};
  const std::string part = text.substr(start, end - start);
  std::vector<std::string> names;
  const std::regex name("SIG[A-Z0-9]+");
  for (auto it = std::sregex_iterator(part.begin(), part.end(), name); it != std::sregex_iterator(); ++it)
    names.push_back(it->str());
  return names;
}

TEST(ManualPage, ListsTheSameEndingAndCrashSignalsAsTheReadme) {
  const std::string manual = readFile(kManual);
  const std::string readme = readFile(std::string(SUMTRAIL_SOURCE_DIR) + "/README.md");
  const std::string endingFrom = "Any signal that would end the program";
  const std::vector<std::string> ending = signalsBetween(readme, endingFrom, "keeps unsaved work");
  EXPECT_GE(ending.size(), 10u);
  EXPECT_EQ(signalsBetween(manual, endingFrom, "keeps unsaved work"), ending);
  EXPECT_EQ(signalsBetween(manual, "After a crash signal", "only the terminal"),
            signalsBetween(readme, "After a crash signal", "only the terminal"));
}

TEST(Install, PutsTheProgramTheManualPageAndTheLicenceInPlace) {
  TempDir prefix;
  const CommandResult r = runCommand({SUMTRAIL_CMAKE, "--install", SUMTRAIL_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(r.status, 0) << r.output << r.errors;
  EXPECT_EQ(readFile(prefix / "share/man/man1/sumtrail.1"), readFile(kManual));
  EXPECT_EQ(readFile(prefix / "share/doc/sumtrail/LICENSE"), readFile(std::string(SUMTRAIL_SOURCE_DIR) + "/LICENSE"));
  const CommandResult version = runCommand({prefix / "bin/sumtrail", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("sumtrail " SUMTRAIL_VERSION "\n")) << version.output;
}

}  // namespace
}  // namespace sumtrail::test
