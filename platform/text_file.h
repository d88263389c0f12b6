#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zek {

// The file that writing to `path` replaces: `path` itself, or the name its chain of
// symbolic links ends at (which need not exist yet).
std::string FileBehindName(const std::string& path);

// A text file written line by line, every line ended by CR LF. It is written under a
// temporary name in the same folder and replaces the file of its name only when Commit
// succeeds, so a failed run never leaves a truncated file and an earlier file stays
// intact; a name that is a symbolic link stays one, and the file it points to is the one
// replaced. A file replaced keeps its rights, and one that may not be written is not
// replaced. Destroyed without Commit, it removes its temporary file. Every failure
// throws FatalError with a message that names the file and the reason.
class TextFileWriter {
 public:
  static std::unique_ptr<TextFileWriter> Create(const std::string& path);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(std::string_view line);
  void Commit();
  const std::string& Path() const { return path_; }

 private:
  TextFileWriter(std::string path, std::string target, std::string temporary, std::FILE* file)
      : path_(std::move(path)), target_(std::move(target)), temporary_(std::move(temporary)), file_(file) {}
  [[noreturn]] void Fail(int error);

  std::string path_;
  std::string target_;  // FileBehindName(path_)
  std::string temporary_;
  std::FILE* file_;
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
  // Opens a regular file. Anything else (a folder, a FIFO, a device) is refused without
  // waiting on it, with FatalError naming the file; a missing file is "File not found: PATH".
  static std::unique_ptr<TextFileReader> Open(const std::string& path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);
  // Up to `size` of the next bytes as they are, line ends included; 0 at the end of the
  // file.
  size_t Read(char* buffer, size_t size);
  const std::string& Path() const { return path_; }
  FileIdentity Identity() const;

 private:
  TextFileReader(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}
  std::string path_;
  std::FILE* file_;
};

}  // namespace zek
