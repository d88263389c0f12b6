#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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

// The file under `path` replaced by `contents`, committed on its own.
inline void Replace(const fs::path& path, const std::string& contents) {
  const auto file = FileReplacement::Create(path.string());
  file->Write(contents);
  file->Commit();
}

inline struct stat StatOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

}  // namespace zek::test
