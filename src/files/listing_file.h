// The text file a listing is written to: its default name beside the session
// file, the name the user types, and the write itself, done as a session save
// is, so a failure never leaves a half-written listing.
#pragma once

#include <string>
#include <string_view>

#include "files/file_outcome.h"
#include "files/safe_write.h"

namespace sumtrail {

inline constexpr std::string_view kListingExtension = ".txt";

// The session's file name with its extension replaced by ".txt", in the same
// directory ("budget.st" gives "budget.txt"); "untitled.txt" for a session
// never saved.
std::string defaultListingName(std::string_view sessionPath);

// A typed name (code page 437) as a listing path, as pathFromAnswer makes it
// with ".txt".
std::string listingPathFromAnswer(std::string_view typed);

// Writes the listing (UTF-8) to where writeTarget found that the listing's
// path (code page 437, through fileSystemPath) leads.
FileOutcome writeListingFile(const WriteTarget& target, std::string_view text);

}  // namespace sumtrail
