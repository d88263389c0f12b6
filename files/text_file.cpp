/*
 * Reads a regular file through a C stream, either line by line or as raw bytes. Open checks the
 * file on a bare descriptor first and then hands that descriptor to the stream, which the
 * destructor closes. ReadLine and Read share the stream's position, so calls to them can be mixed
 * and each goes on where the last one stopped. A failed open or read throws FatalError, while the
 * end of the file is an ordinary return value.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure.h"
#include "base/unique_fd.h"

namespace zek {

// The order matters: open without waiting, check the kind of file, make reads blocking again, and
// only then build the stream. A folder or FIFO is thus refused before any read is tried on it.
std::unique_ptr<TextFileReader> TextFileReader::Open(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    // errno is copied first, because building the message strings may allocate memory and change
    // it.
    const int error = errno;
    throw FatalError(error == ENOENT ? "File not found: " + path : "Cannot open " + path + ": " + FileErrorReason(error));
  }
  struct stat info {};
  // The check asks about the descriptor, not the path, so it judges the very file that was opened
  // even if the name is given to another file meanwhile. When fstat itself fails, the zeroed mode
  // is not a folder's, and the message says "not a regular file".
  if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    throw FatalError("Cannot open " + path + (S_ISDIR(info.st_mode) ? ": it is a folder" : ": it is not a regular file"));
  // O_NONBLOCK was wanted for the open alone; the other status flags are read back and kept.
  fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd.Get(), "rb");
  if (!file) {
    // A failed fdopen leaves the descriptor open and still held by fd, which is why Release comes
    // only after this check.
    const int error = errno;
    throw FatalError("Cannot open " + path + ": " + FileErrorReason(error));
  }
  fd.Release();  // the stream owns it now
  return std::unique_ptr<TextFileReader>(new TextFileReader(path, file));
}

// Both numbers are needed, since inode numbers are unique only within one device. Asking the open
// stream rather than the path keeps the answer true after a rename.
FileIdentity TextFileReader::Identity() const {
  struct stat info {};
  fstat(fileno(file_), &info);
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

TextFileReader::~TextFileReader() { std::fclose(file_); }

// The bytes "ab\r\n\ncd" give "ab", then an empty line, then "cd", each with true, and then false.
// An empty line and the end of the file both leave `line` empty, so only the result tells them
// apart.
bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  // An int holds every byte value as well as EOF; in a char, the byte 0xFF could be taken for the
  // end of the file.
  int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) throw FatalError("Cannot read " + path_ + ": " + FileErrorReason(errno));
    return false;
  }
  for (; c != EOF && c != '\n' && c != '\r'; c = std::fgetc(file_)) line += static_cast<char>(c);
  if (c == '\r') {
    // CR may end the line alone or begin a CR LF pair, which takes one more byte to tell. In
    // "a\rb" that byte is 'b', and it is put back so that the next ReadLine or Read starts with
    // it.
    c = std::fgetc(file_);
    if (c != '\n' && c != EOF) std::ungetc(c, file_);
  }
  // A read error stops the loop above just as the end of the file does. Without this test, a line
  // cut short by the error would be returned as a whole one.
  if (std::ferror(file_)) throw FatalError("Cannot read " + path_ + ": " + FileErrorReason(errno));
  return true;
}

size_t TextFileReader::Read(char* buffer, size_t size) {
  // fread goes on until `size` bytes are there, so a short count means the end of the file or an
  // error, and ferror tells which. Bytes got before an error are not reported, because the throw
  // replaces the count.
  const size_t got = std::fread(buffer, 1, size, file_);
  if (got < size && std::ferror(file_)) throw FatalError("Cannot read " + path_ + ": " + FileErrorReason(errno));
  return got;
}

}  // namespace zek
