/*
 * Finds files by wildcard or by a name typed in the wrong letter case, and lays out matches as a
 * column listing. ListDirectory chains the steps: FindMatchingEntries filters a folder through
 * MatchesPattern, and FormatDirectoryListing turns each entry into a cell and packs the cells into
 * lines. FindFileIgnoringCase walks a folder on its own. File system failures come back as Faults
 * rather than exceptions, because the calls take an error_code, and no state is kept between
 * calls.
 */
#include "files/directory_listing.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

#include "base/ignoring_case.h"
#include "base/number_format.h"

namespace zek {

namespace {

constexpr size_t kColumnWidth = 18;
constexpr size_t kNameWidth = 8;
constexpr size_t kExtensionWidth = 4;
constexpr size_t kLineWidth = 80;

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be in a plain char.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// One name's cell: the 8 + 4 form when the name fits it, else the whole name padded to
// the end of the column it ends in, so that the 6-character tail keeps its place.
std::string Cell(const DirectoryEntry& entry) {
  const std::string_view name = entry.Name;
  const size_t point = name.rfind('.');
  const std::string_view stem = point == std::string_view::npos ? name : name.substr(0, point);
  const std::string_view extension = point == std::string_view::npos ? std::string_view{} : name.substr(point);
  std::string cell;
  if (stem.size() <= kNameWidth && extension.size() <= kExtensionWidth) {
    cell = Padded(std::string(stem), kNameWidth) + Padded(std::string(extension), kExtensionWidth);
  } else {
    const size_t tail = kColumnWidth - kNameWidth - kExtensionWidth;
    // Rounds up to whole columns, counting the tail: a 13-character name gives (13 + 6 + 17) / 18
    // = 2 columns, so it is padded to 30 and the cell ends at 36.
    const size_t columns = (name.size() + tail + kColumnWidth - 1) / kColumnWidth;
    cell = Padded(std::string(name), columns * kColumnWidth - tail);
  }
  return cell + (entry.IsFolder ? "<DIR> " : "      ");
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Backtracking over the last "*" only is enough: a later star always covers what an
  // earlier one would have had to take.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++, starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the last star take one more character and retries from just after it. With "*.PS" and
      // "a.b.ps", the first point fails at "b", so the star grows until it covers "a.b".
      p = starP + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FormatDirectoryListing(const std::string& folderLine,
                                                const std::vector<DirectoryEntry>& entries,
                                                unsigned long long freeBytes) {
  std::vector<std::string> lines = {folderLine};
  std::string line;
  for (const DirectoryEntry& entry : entries) {
    const std::string cell = Cell(entry);
    // Four plain cells make 72 characters and a fifth would make 90, so it wraps. A cell wider
    // than the line still goes out, alone. The clear is needed because a moved-from string has
    // unspecified contents.
    if (!line.empty() && line.size() + cell.size() > kLineWidth) lines.push_back(std::move(line)), line.clear();
    line += cell;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  // Capped first, since a larger value would turn negative in the signed conversion.
  const auto shown = std::min<unsigned long long>(freeBytes, std::numeric_limits<long long>::max());
  lines.push_back(NumberItem(static_cast<long long>(shown)) + "Bytes free");
  return lines;
}

Result<std::vector<DirectoryEntry>> FindMatchingEntries(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!MatchesPattern(name, pattern)) continue;
    // Kept apart from the loop's error, so an entry whose type cannot be read is listed as a file
    // instead of ending the listing.
    std::error_code ignored;
    entries.push_back({name, it->is_directory(ignored)});
  }
  // A failure midway also ends the loop, so a partial list is dropped here.
  if (error) return Fault{"Cannot list " + folder.string() + ": " + error.message()};
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.Name < b.Name; });
  return entries;
}

Result<std::string> FindFileIgnoringCase(const std::string& name) {
  namespace fs = std::filesystem;
  const size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  std::error_code error;
  const fs::file_status folderStatus = fs::status(folder, error);
  if (folderStatus.type() == fs::file_type::not_found || (fs::exists(folderStatus) && !fs::is_directory(folderStatus)))
    return Fault{"Path not found"};
  // symlink_status does not follow links, so a link with a missing target counts as existing. An
  // exact name wins even if others differ only in case.
  if (fs::exists(fs::symlink_status(name, error))) return name;

  const std::string_view wanted = slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
  std::vector<std::string> found;
  fs::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, wanted)) found.push_back(entry);
  }
  if (error) return Fault{"Cannot list " + folder + ": " + error.message()};
  if (found.empty()) return Fault{"File not found: " + name};
  // Directory order is unspecified; sorting keeps the candidates in the message in a fixed order.
  std::sort(found.begin(), found.end());
  const std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  if (found.size() > 1) {
    std::string names;
    for (const std::string& entry : found) names += (names.empty() ? "" : ", ") + prefix + entry;
    return Fault{"More than one file is " + name + " ignoring the letter case: " + names};
  }
  return prefix + found.front();
}

Result<std::vector<std::string>> ListDirectory(std::string_view pattern) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return Fault{"Cannot list the current folder: " + error.message()};
  const Result<std::vector<DirectoryEntry>> entries = FindMatchingEntries(folder, pattern);
  if (!entries) return entries.Failure();
  if (entries->empty()) return Fault{"File not found"};
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  // If the free space cannot be read, the listing still succeeds and shows 0.
  return FormatDirectoryListing(folder.string(), *entries, error ? 0 : space.available);
}

}  // namespace zek
