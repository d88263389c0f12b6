#pragma once
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "files/file_replacement.h"

// What the tests of the files layer write and look at.
namespace zek::test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The file under `path` replaced by `contents`, committed on its own; the fault that
// stopped it.
[[nodiscard]] inline Result<void> Replace(const fs::path& path, const std::string& contents) {
  const Result<std::unique_ptr<FileReplacement>> file = FileReplacement::Create(path.string());
  if (!file) return file.Failure();
  if (Result<void> written = (*file)->Write(contents); !written) return written;
  return (*file)->Commit();
}

// Replace that must succeed.
inline void Replaced(const fs::path& path, const std::string& contents) {
  const Result<void> replaced = Replace(path, contents);
  ASSERT_TRUE(replaced.Ok()) << replaced.Message();
}

inline struct stat StatOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

}  // namespace zek::test
