// Whether the directory a file would be saved in is there, and how that is said.
#include "files/file_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

TEST(DirectoryCheck, TellsAPresentDirectoryFromAMissingOneAndFromAFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tapes");
  writeFile(dir / "notes.txt", "not a directory\n");
  const struct {
    std::string path;
    DirectoryState state;
  } cases[] = {
      {dir / "tapes/march.st", DirectoryState::Present},
      {"march.st", DirectoryState::Present},  // the working directory
      {"/march.st", DirectoryState::Present},
      {dir / "gone/march.st", DirectoryState::Missing},
      {dir / "gone/deeper/march.st", DirectoryState::Missing},
      {dir / "notes.txt/march.st", DirectoryState::NotADirectory},
      // Under a file no directory can exist.
      {dir / "notes.txt/sub/march.st", DirectoryState::Missing},
  };
  for (const auto& c : cases) EXPECT_EQ(directoryStateOf(c.path), c.state) << c.path;
}

TEST(DirectoryCheck, NamesTheDirectoryAndShortensItFromItsStartToFit) {
  EXPECT_EQ(directoryStateText("/no/such/dir", DirectoryState::Missing), "/no/such/dir does not exist");
  EXPECT_EQ(directoryStateText("notes.txt", DirectoryState::NotADirectory), "notes.txt is not a directory");
  EXPECT_EQ(directoryStateText("tapes", DirectoryState::Present), "");
  // 27 characters fit exactly; one fewer keeps the end of the name.
  EXPECT_EQ(directoryStateText("/no/such/dir", DirectoryState::Missing, 27), "/no/such/dir does not exist");
  EXPECT_EQ(directoryStateText("/no/such/dir", DirectoryState::Missing, 26), "...such/dir does not exist");
}

}  // namespace
}  // namespace sumtrail::test
