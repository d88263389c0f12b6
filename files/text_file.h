#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_replacement.h"

namespace zek {

// A text file written line by line, every line ended by CR LF, that replaces the file of
// its name only when Commit succeeds (FileReplacement says how). Every failure gives a
// Fault whose message names the file and the reason.
class TextFileWriter {
 public:
  static Result<std::unique_ptr<TextFileWriter>> Create(const std::string& path) {
    Result<std::unique_ptr<FileReplacement>> file = FileReplacement::Create(path);
    if (!file) return file.Failure();
    return std::unique_ptr<TextFileWriter>(new TextFileWriter(std::move(file).Value()));
  }

  Result<void> WriteLine(std::string_view line) {
    if (Result<void> written = file_->Write(line); !written) return written;
    return file_->Write("\r\n");
  }
  Result<void> Commit() { return file_->Commit(); }
  const std::string& Path() const { return file_->Path(); }

 private:
  explicit TextFileWriter(std::unique_ptr<FileReplacement> file) : file_(std::move(file)) {}
  std::unique_ptr<FileReplacement> file_;
};

// Which file an open file is, for telling whether two names or devices are one file.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A text file read line by line; a line ends at CR LF, LF or CR alone. The last line
// counts even without a line end.
class TextFileReader {
 public:
  // Opens a regular file of at most 64 MiB (OpenUserFile). Anything else (a folder, a
  // FIFO, a device, a file of /proc) is refused without waiting on it, with a Fault
  // naming the file; a missing file is "File not found: PATH". A file that grows beyond
  // that size while it is read fails the reading.
  static Result<std::unique_ptr<TextFileReader>> Open(const std::string& path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line without its line end; false at the end of the file.
  Result<bool> ReadLine(std::string& line);
  // Up to `size` of the next bytes as they are, line ends included; 0 at the end of the
  // file.
  Result<size_t> Read(char* buffer, size_t size);
  const std::string& Path() const { return path_; }
  FileIdentity Identity() const;

 private:
  TextFileReader(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}
  // Counts a byte read; false once there were more than the file may have.
  bool Counted(size_t bytes);

  std::string path_;
  std::FILE* file_;
  std::uint64_t read_ = 0;
};

}  // namespace zek
