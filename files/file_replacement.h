#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "files/file_error.h"
#include "files/replacement_target.h"

namespace zek {

// A file written whole and then put in the place of the file of its name, so that a
// failed run never leaves a truncated file and an earlier file stays as it was. The new
// contents go to a temporary file beside the earlier one, which Commit renames over it
// (while FilesReplacedTogether stands, Commit only writes the temporary file through to
// the disk, and the group's Complete renames them all). Where a rename would not do what
// writing the file would (no temporary file can be made in the folder, the file has
// other hard links, or it belongs to another user), the file is rewritten in place
// instead, after its earlier contents were written to a hidden backup beside it where
// the folder allows one, and put back as it was if that fails.
//
// The hidden files (temporary files, second names of earlier files, backups) are made
// new, never followed or reused, under short names that cannot be guessed, which tell
// the process that made them: Create first removes those that a run no longer running
// left in the folder, and puts back the files whose backups it finds.
//
// A name that is a symbolic link stays one, and the file it points to is the one
// replaced. A file replaced keeps its rights. Destroyed without Commit, it leaves the
// earlier file as it was.
//
// On SIGINT, SIGTERM, SIGHUP or SIGQUIT while a replacement is under way, what is
// unfinished is undone (temporary files removed, files replaced together put back)
// before the signal takes its course: the default ends the program, and a handler
// installed earlier (the terminal's) is called in turn, after which every Create and
// Commit fails with "interrupted", and so does the group's Complete. A file beyond the
// limit on file sizes (ulimit -f) fails as on a full disk, rather than ending the
// program by SIGXFSZ half written.
//
// Every failure gives a Fault whose message names the file and the reason; after a
// failure of Write or Commit the file is given up, and the earlier one stays as it was.
class FileReplacement {
 public:
  static Result<std::unique_ptr<FileReplacement>> Create(const std::string& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  Result<void> Write(std::string_view bytes);
  Result<void> Commit();
  const std::string& Path() const { return path_; }

 private:
  FileReplacement(std::string path, int slot) : path_(std::move(path)), slot_(slot) {}
  // Gives up the slot, removing the hidden files; the earlier file stays as it was.
  void Abandon();
  // Abandons the file, and gives the fault of `reason`.
  Fault Fail(const std::string& reason);

  std::string path_;
  int slot_;  // in the table of replacements under way; -1 once committed or failed
  std::string contents_;  // of a file rewritten in place, until Commit (others go to the disk as written)
};

// Writes `bytes` as the whole file under `path` in the place of its earlier version
// (FileReplacement); every failure gives a Fault naming the file.
Result<void> WriteWholeFile(const std::string& path, std::string_view bytes);

// Files that replace their earlier versions together: while one of these stands, each
// file committed is only written whole beside its earlier version, and Complete puts
// them all in place at once (the renames, the rewriting in place, then the flush of
// their folders), so that a run killed outright leaves either every earlier file or,
// within the few renames, a mix. Destroyed without Complete, or when Complete fails, it
// puts back the earlier version of every file committed since it was made. They may
// nest; the outermost one's Complete settles the files.
class FilesReplacedTogether {
 public:
  FilesReplacedTogether();
  ~FilesReplacedTogether();
  FilesReplacedTogether(const FilesReplacedTogether&) = delete;
  FilesReplacedTogether& operator=(const FilesReplacedTogether&) = delete;

  // The Fault names the file that could not be put in place.
  Result<void> Complete();

 private:
  bool complete_ = false;
};

}  // namespace zek
