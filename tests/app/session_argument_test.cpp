// The session FILE of the command line: a file that does not exist yet is
// checked for a directory to be saved in before anything starts.
#include "app/session_argument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

TEST(SessionArgument, ANewFileIsCheckedForADirectoryToBeSavedIn) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tapes");
  const struct {
    std::string file;
    DirectoryState directory;
  } cases[] = {
      {dir / "tapes/march", DirectoryState::Present},
      {dir / "gone/march", DirectoryState::Missing},
      {dir / "tapes/gone/march.st", DirectoryState::Missing},
  };
  for (const auto& c : cases) {
    const SessionArgument argument = readSessionArgument(c.file);
    EXPECT_TRUE(argument.ok) << c.file;
    EXPECT_TRUE(argument.missing) << c.file;
    EXPECT_EQ(argument.directory, c.directory) << c.file;
  }
}

TEST(SessionArgument, TheWarningNamesTheDirectoryAndFitsTheRoomGiven) {
  EXPECT_EQ(unsavableWarning("/no/such/dir/x", DirectoryState::Missing),
            "/no/such/dir does not exist; the session cannot be saved there.");
  const std::string deep = "/home/ann/a/directory/much/too/long/for/the/message/line/march.st";
  const std::string fitted = unsavableWarning(deep, DirectoryState::Missing, 78);
  EXPECT_EQ(fitted, "...ong/for/the/message/line does not exist; the session cannot be saved there.");
}

}  // namespace
}  // namespace sumtrail::test
