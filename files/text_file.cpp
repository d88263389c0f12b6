/*
 * Reads a file through a stdio stream, which Open makes from the descriptor OpenUserFile gives and
 * the destructor closes. ReadLine and Read share the stream's position and the running count in
 * read_, which Counted holds against kLargestUserFile.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/unique_fd.h"
#include "files/user_file.h"

namespace zek {

Result<std::unique_ptr<TextFileReader>> TextFileReader::Open(const std::string& path) {
  Result<UniqueFd> opened = OpenUserFile(path);
  if (!opened)
    return Fault{opened.Message() == kFileNotFound ? "File not found: " + path
                                                    : "Cannot open " + path + ": " + opened.Message()};
  UniqueFd fd = std::move(opened).Value();
  std::FILE* file = fdopen(fd.Get(), "rb");
  if (!file) {
    // Saved first, since building the message may change errno.
    const int error = errno;
    return Fault{"Cannot open " + path + ": " + FileErrorReason(error)};
  }
  // Given up only once fdopen has succeeded; on the failure path above, fd still closes the
  // descriptor.
  fd.Release();  // the stream owns it now
  return std::unique_ptr<TextFileReader>(new TextFileReader(path, file));
}

FileIdentity TextFileReader::Identity() const {
  struct stat info {};
  fstat(fileno(file_), &info);
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

TextFileReader::~TextFileReader() { std::fclose(file_); }

bool TextFileReader::Counted(size_t bytes) {
  read_ += bytes;
  return read_ <= kLargestUserFile;
}

Result<bool> TextFileReader::ReadLine(std::string& line) {
  line.clear();
  int c = std::fgetc(file_);
  // Only an end met before any character means no more lines: "a" without a line end gives true,
  // then false.
  if (c == EOF) {
    if (std::ferror(file_)) return Fault{"Cannot read " + path_ + ": " + FileErrorReason(errno)};
    return false;
  }
  for (; c != EOF && c != '\n' && c != '\r'; c = std::fgetc(file_)) {
    if (!Counted(1)) return Fault{"Cannot read " + path_ + ": it grew larger than 64 MiB"};
    line += static_cast<char>(c);
  }
  if (c == '\r') {
    // One character of lookahead makes CR LF a single line end; after a lone CR, as in "a\rb", the
    // "b" goes back for the next call.
    c = std::fgetc(file_);
    if (c != '\n' && c != EOF) std::ungetc(c, file_);
  }
  if (std::ferror(file_)) return Fault{"Cannot read " + path_ + ": " + FileErrorReason(errno)};
  return true;
}

Result<size_t> TextFileReader::Read(char* buffer, size_t size) {
  const size_t got = std::fread(buffer, 1, size, file_);
  // A short count alone is just the end of the file; ferror tells a failure apart from it.
  if (got < size && std::ferror(file_)) return Fault{"Cannot read " + path_ + ": " + FileErrorReason(errno)};
  if (!Counted(got)) return Fault{"Cannot read " + path_ + ": it grew larger than 64 MiB"};
  return got;
}

}  // namespace zek
