// Reading session files from disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "files/session_file.h"
#include "support/temp_dir.h"

namespace sumtrail {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

const std::string kOld = "Sumtrail session 1\n+\t1\told\n";

// The pipe has no writer, and an ordinary open for reading would wait for one. The read therefore
// has to refuse it without blocking.
TEST(ReadSessionFile, ReadsRegularFilesAndRefusesEverythingElse) {
  TempDir dir;
  writeFile(dir / "budget.st", kOld);
  std::filesystem::create_directory(dir / "tapes.st");
  ::mkfifo((dir / "pipe.st").c_str(), 0600);
  // One byte over the limit is the smallest size that has to be refused.
  writeFile(dir / "huge.st", std::string(kMaxSessionFileBytes + 1, 'x'));

  std::string text = "untouched";
  FileOutcome r = readSessionFile(dir / "budget.st", text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(text, kOld);

  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : {Case{"missing.st", "No such file or directory"}, Case{"tapes.st", "Is a directory"},
                        Case{"pipe.st", "Not a regular file"}, Case{"huge.st", "Too large for a session file"}}) {
    // Set again before each read, so that a refused read which had already stored part of a file
    // would be noticed. The caller's text may change only on success.
    text = "untouched";
    r = readSessionFile(dir / c.name, text);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.reason) << c.name;
    EXPECT_EQ(text, "untouched") << c.name;
  }
}

}  // namespace
}  // namespace sumtrail
