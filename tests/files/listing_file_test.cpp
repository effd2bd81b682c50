/*
 * Checks how a listing's path is derived, from the session's name or from a typed answer, and how
 * the listing is written. The writing test works in a temporary directory; the typed-name test
 * changes HOME for the whole process and puts it back.
 */
#include "files/listing_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

// Only an extension in the last path component is replaced, so the dot in "dir.d/plain" does not
// count.
TEST(ListingFile, TheDefaultNameStandsBesideTheSessionFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"budget.st", "budget.txt"},
      {"tapes/march.st", "tapes/march.txt"},
      {"/home/ann/tax.2026.st", "/home/ann/tax.2026.txt"},
      {"plain", "plain.txt"},
      {"dir.d/plain", "dir.d/plain.txt"},
      {"", "untitled.txt"},
  };
  for (const auto& [session, listing] : cases) EXPECT_EQ(defaultListingName(session), listing) << session;
}

TEST(ListingFile, ATypedNameGetsTxtWhenItHasNoExtensionAndTildeIsHome) {
  const char* oldHome = std::getenv("HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned.
  const std::string saved = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/ann/", 1);
  const std::pair<const char*, const char*> cases[] = {
      {"march", "march.txt"},       {"  march  ", "march.txt"},
      {"march.", "march.txt"},      {"march.lst", "march.lst"},
      {".profile", ".profile.txt"}, {"~/out/march", "/home/ann/out/march.txt"},
      {"a~/b", "a~/b.txt"},         {"   ", ""},
  };
  for (const auto& [typed, path] : cases) EXPECT_EQ(listingPathFromAnswer(typed), path) << typed;
  if (oldHome)
    ::setenv("HOME", saved.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST(ListingFile, AFailedWriteLeavesTheOldListingAndSaysWhy) {
  TempDir dir;
  writeFile(dir / "march.txt", "old\n");
  EXPECT_TRUE(writeListingFile(writeTarget(dir / "march.txt"), "new\n").ok);
  EXPECT_EQ(readFile(dir / "march.txt"), "new\n");
  const FileOutcome missing = writeListingFile(writeTarget(dir / "no/such/dir.txt"), "new\n");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "No such file or directory");
  // The exact set of names shows that neither write left an extra file behind.
  EXPECT_EQ(dir.names(), (std::set<std::string>{"march.txt"}));
}

}  // namespace
}  // namespace sumtrail::test
