// The manual page renders without a warning and keeps up with the program
// (its version and every option the usage text offers) and with the README
// (the signals), and the install puts it, the program and the licence in place;
// a build directory configured again with other flags links the program anew.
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

// The program's link line in a scratch build directory configured with the
// compiler flags given, or the configure's own output when it fails.
std::string programLinkLine(const TempDir& build, const std::string& flags) {
  const CommandResult r =
      runCommand({SUMTRAIL_CMAKE, "-S", SUMTRAIL_SOURCE_DIR, "-B", build.path(), "-G", "Unix Makefiles",
                  "-DCMAKE_CXX_COMPILER=" SUMTRAIL_CXX_COMPILER, "-DBUILD_TESTING=OFF", "-DCMAKE_CXX_FLAGS=" + flags});
  if (r.status != 0) return "(configure failed) " + r.output + r.errors;
  return readFile(build / "CMakeFiles/sumtrail.dir/link.txt");
}

// A static program built with the sanitizers links but crashes at its first
// run, so the answer of a plain configure must not carry over to one that
// adds them in the same build directory.
TEST(Configure, AgainWithTheSanitizersNoLongerLinksTheProgramStatically) {
  TempDir build;
  const std::string plain = programLinkLine(build, "");
  ASSERT_EQ(plain.find("(configure failed)"), std::string::npos) << plain;
  if (plain.find("-static-pie") == std::string::npos) GTEST_SKIP() << "no static ncursesw to link against";
  const std::string sanitized = programLinkLine(build, "-fsanitize=address");
  ASSERT_EQ(sanitized.find("(configure failed)"), std::string::npos) << sanitized;
  EXPECT_EQ(sanitized.find("-static-pie"), std::string::npos) << sanitized;
  EXPECT_NE(programLinkLine(build, "").find("-static-pie"), std::string::npos) << "and back again without them";
}

}  // namespace
}  // namespace sumtrail::test
