/*
 * Reads and writes text files through C streams on top of POSIX calls, turning failures into
 * FatalError. A writer starts on a temporary file beside its target, takes lines, and moves that
 * file into the target's place at Commit; its destructor discards a file not committed. A reader
 * accepts regular files only and keeps one position for ReadLine and Read, so calls to them may be
 * mixed.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/failure.h"

namespace zek {

namespace {

std::string Reason(int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return "Disk full";
  if (error == ENOENT) return "Path not found";
  if (error == EACCES || error == EPERM || error == EROFS) return "Permission denied";
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FileBehindName(const std::string& path) {
  namespace fs = std::filesystem;
  std::string at = path;
  // The limit ends a ring of links; what is returned then is still a link, which Create refuses.
  for (int link = 0; link < 40; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at;
    // A relative target counts from the link's own folder: /a/x pointing to ../b/y becomes
    // /a/../b/y.
    at = target.is_absolute() ? target.string() : (fs::path(FolderOf(at)) / target).string();
  }
  return at;
}

std::unique_ptr<TextFileWriter> TextFileWriter::Create(const std::string& path) {
  std::string target = FileBehindName(path);
  std::error_code ignored;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ignored)))
    throw FatalError("Cannot create " + path + ": " + Reason(ELOOP));
  // A file that is there already is replaced only if it could be written, and the new
  // one keeps its rights, as a file emptied and written again would.
  struct stat existing {};
  const bool replacing = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  // Renaming over a file needs rights to the folder, not to the file, so a read-only file has to
  // be turned down here.
  if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    throw FatalError("Cannot create " + path + ": " + Reason(error));
  }
  // In the target's folder, so that the rename in Commit stays within one file system. mkstemp
  // replaces the X's in place.
  std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    const int error = errno;
    throw FatalError("Cannot create " + path + ": " + Reason(error));
  }
  // mkstemp makes the file private; a new file gets the usual rights instead.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, replacing ? existing.st_mode & 0777 : 0666 & ~mask);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    throw FatalError("Cannot create " + path + ": " + Reason(error));
  }
  return std::unique_ptr<TextFileWriter>(new TextFileWriter(path, std::move(target), temporary, file));
}

TextFileWriter::~TextFileWriter() {
  if (file_) {
    std::fclose(file_);
    unlink(temporary_.c_str());
  }
}

// Takes the error as a number because closing and unlinking may change errno. Clearing file_ keeps
// the destructor from closing it again.
void TextFileWriter::Fail(int error) {
  std::fclose(file_);
  file_ = nullptr;
  unlink(temporary_.c_str());
  throw FatalError("Cannot write " + path_ + ": " + Reason(error));
}

void TextFileWriter::WriteLine(std::string_view line) {
  if (!file_) throw FatalError("Cannot write " + path_ + ": the file is closed");
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
    Fail(errno);
}

void TextFileWriter::Commit() {
  if (!file_) return;
  // The data goes to the disk before the rename, so that the name never passes to a file whose
  // contents are still only in memory.
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) Fail(errno);
  std::FILE* file = file_;
  // Cleared before closing, since fclose ends the stream even when it fails. A later Commit then
  // does nothing, and WriteLine throws.
  file_ = nullptr;
  if (std::fclose(file) != 0 || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    unlink(temporary_.c_str());
    throw FatalError("Cannot write " + path_ + ": " + Reason(error));
  }
}

std::unique_ptr<TextFileReader> TextFileReader::Open(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw FatalError(error == ENOENT ? "File not found: " + path : "Cannot open " + path + ": " + Reason(error));
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool folder = S_ISDIR(info.st_mode);
    close(fd);
    throw FatalError("Cannot open " + path + (folder ? ": it is a folder" : ": it is not a regular file"));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (!file) {
    const int error = errno;
    close(fd);
    throw FatalError("Cannot open " + path + ": " + Reason(error));
  }
  return std::unique_ptr<TextFileReader>(new TextFileReader(path, file));
}

// Asks the open file, not its path, so a rename meanwhile changes nothing, and hard links to one
// file compare equal.
FileIdentity TextFileReader::Identity() const {
  struct stat info {};
  fstat(fileno(file_), &info);
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

TextFileReader::~TextFileReader() { std::fclose(file_); }

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  // End of file before any character means no line: "a\n" holds one line, without an empty second.
  int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) throw FatalError("Cannot read " + path_ + ": " + Reason(errno));
    return false;
  }
  for (; c != EOF && c != '\n' && c != '\r'; c = std::fgetc(file_)) line += static_cast<char>(c);
  // After a CR, an LF is swallowed; any other character belongs to the next line and is put back.
  // "a\r\nb\rc" reads as a, b and c.
  if (c == '\r') {
    c = std::fgetc(file_);
    if (c != '\n' && c != EOF) std::ungetc(c, file_);
  }
  if (std::ferror(file_)) throw FatalError("Cannot read " + path_ + ": " + Reason(errno));
  return true;
}

size_t TextFileReader::Read(char* buffer, size_t size) {
  const size_t got = std::fread(buffer, 1, size, file_);
  if (got < size && std::ferror(file_)) throw FatalError("Cannot read " + path_ + ": " + Reason(errno));
  return got;
}

}  // namespace zek
