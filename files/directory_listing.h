#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace zek {

// One name found in a folder.
struct DirectoryEntry {
  std::string Name;
  bool IsFolder = false;
};

// Whether a name matches a pattern of "*" (any run of characters) and "?" (any one
// character), ignoring the letter case: "*.PS" takes "a.ps", "B.Ps" and "X.PS".
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The listing as it is shown: the folder line, the names in columns of 18 characters
// (name part padded to 8, extension with its point to 4, then 6 blanks or "<DIR> "), a
// new line whenever the next column would pass the 80th character, and last the free
// bytes as a number followed by "Bytes free". A name too long for 8 + 4 stands whole and
// takes as many columns as it needs.
std::vector<std::string> FormatDirectoryListing(const std::string& folderLine,
                                                const std::vector<DirectoryEntry>& entries,
                                                unsigned long long freeBytes);

// The entries of `folder` whose names match `pattern`, sorted by name. A folder that
// cannot be read gives a Fault with the reason.
Result<std::vector<DirectoryEntry>> FindMatchingEntries(const std::filesystem::path& folder, std::string_view pattern);

// The file that a name typed by the user stands for: the name itself when something of
// that name exists, else the one entry of its folder whose name is the same ignoring the
// letter case ("zek-logo.ps" finds ZEK-LOGO.PS). The folder part of the name is taken as
// it is. The Fault: "Path not found" when the folder is not there, "File not
// found: NAME" when no entry matches, and a message naming the candidates when more than
// one does.
Result<std::string> FindFileIgnoringCase(const std::string& name);

// The listing of the current folder for `pattern`; no match gives the Fault "File not
// found".
Result<std::vector<std::string>> ListDirectory(std::string_view pattern);

}  // namespace zek
