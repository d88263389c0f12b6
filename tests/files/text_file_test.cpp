#include "files/text_file.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "base/failure.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

void WriteNew(const fs::path& path) {
  const auto writer = TextFileWriter::Create(path.string());
  writer->WriteLine("new");
  writer->Commit();
}

// Writing to a name that is a symbolic link writes the file it points to, as opening it
// for writing would: the link stays, and a link to a file not yet there makes the file.
TEST(TextFileWriter, WritesThroughSymbolicLinks) {
  TempFolder folder;
  fs::create_directory(folder / "elsewhere");
  WriteFile(folder / "elsewhere" / "target.ps", "earlier contents\r\n");
  fs::create_symlink("elsewhere/target.ps", folder / "ZEK-LOGO.PS");
  fs::create_symlink(folder / "ZEK-LOGO.PS", folder / "chain.ps");
  fs::create_symlink("elsewhere/not-yet.ps", folder / "dangling.ps");

  WriteNew(folder / "chain.ps");
  WriteNew(folder / "dangling.ps");
  for (const char* link : {"ZEK-LOGO.PS", "chain.ps", "dangling.ps"}) EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
  EXPECT_EQ(ReadFile(folder / "elsewhere" / "target.ps"), "new\r\n");
  EXPECT_EQ(ReadFile(folder / "elsewhere" / "not-yet.ps"), "new\r\n");
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"ZEK-LOGO.PS", "chain.ps", "dangling.ps", "elsewhere"}));
  EXPECT_EQ(Entries(folder / "elsewhere"), (std::set<std::string>{"not-yet.ps", "target.ps"}));
}

// A new file gets the rights the umask leaves of rw-rw-rw-; a file replaced keeps its
// own, as a file emptied and written again would, and one that may not be written is
// not replaced (root may write any file, so that part needs another user).
TEST(TextFileWriter, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirRights) {
  TempFolder folder;
  const mode_t previous = umask(027);
  WriteNew(folder / "new.ps");
  for (const mode_t mode : {0600, 0644, 0664, 0604}) {
    const fs::path path = folder / ("old" + std::to_string(mode) + ".ps");
    WriteFile(path, "earlier\r\n");
    chmod(path.c_str(), mode);
    WriteNew(path);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode) << path;
    EXPECT_EQ(ReadFile(path), "new\r\n");
  }
  umask(previous);
  struct stat info {};
  ASSERT_EQ(stat((folder / "new.ps").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  if (geteuid() == 0) return;
  const fs::path readOnly = folder / "read-only.ps";
  WriteFile(readOnly, "earlier\r\n");
  chmod(readOnly.c_str(), 0444);
  try {
    WriteNew(readOnly);
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const FatalError& failure) {
    EXPECT_EQ(std::string(failure.what()), "Cannot create " + readOnly.string() + ": Permission denied");
  }
  EXPECT_EQ(ReadFile(readOnly), "earlier\r\n");
  EXPECT_EQ(Entries(folder.Path()).size(), 6u);
}

void Replace(const fs::path& path, const std::string& contents) {
  const auto file = FileReplacement::Create(path.string());
  file->Write(contents);
  file->Commit();
}

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

// Only a regular file may be replaced: a FIFO, a device or a folder behind the name,
// directly or through a link, is refused before anything is made, and stays as it was.
TEST(FileReplacement, RefusesWhatIsNotARegularFile) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder / "sub");
  fs::create_symlink("fifo", folder / "to-fifo");
  // A device node of the test's own, where it may make one: the one that takes no bytes.
  const bool device = geteuid() == 0 && mknod((folder / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  if (device) fs::create_symlink(folder / "full", folder / "to-full");
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"fifo", "it is a FIFO, not a regular file"},
      {"to-fifo", (folder / "fifo").string() + " is a FIFO, not a regular file"},
      {"sub", "it is a folder, not a regular file"},
      {"full", "it is a device, not a regular file"},
      {"to-full", (folder / "full").string() + " is a device, not a regular file"},
  };
  const std::set<std::string> before = Entries(folder.Path());
  for (const auto& c : cases) {
    if (!device && std::string(c.name).find("full") != std::string::npos) continue;
    const fs::path path = folder / c.name;
    const struct stat earlier = StatOf(FileBehindName(path.string()));
    const Result<void> fault = ReplacementFault(path.string());
    EXPECT_FALSE(fault.Ok()) << c.name;
    if (!fault) {
      EXPECT_EQ(fault.Message(), c.reason) << c.name;
    }
    try {
      Replace(path, "new\r\n");
      ADD_FAILURE() << c.name << " was replaced";
    } catch (const FatalError& failure) {
      EXPECT_EQ(std::string(failure.what()), "Cannot create " + path.string() + ": " + c.reason);
    }
    const struct stat after = StatOf(FileBehindName(path.string()));
    EXPECT_EQ(after.st_mode, earlier.st_mode) << c.name;
    EXPECT_EQ(after.st_rdev, earlier.st_rdev) << c.name;
    EXPECT_EQ(after.st_ino, earlier.st_ino) << c.name;
  }
  if (!device) std::printf("no device node could be made here: the device cases did not run\n");
  EXPECT_EQ(Entries(folder.Path()), before);
  EXPECT_EQ(ReplacementFault((folder / "none" / "x.ps").string()).Message(), "Path not found");
  EXPECT_TRUE(ReplacementFault((folder / "new.ps").string()).Ok());
}

// Files replaced together: until the group completes, every file committed in it stands
// as it was, and unless it completes it stays so (or goes, when it is new), however it
// stood, and no hidden file is left behind. A file with a second hard link is rewritten in place, so the link
// keeps sharing it.
TEST(FileReplacement, FilesReplacedTogetherComeBackUnlessTheGroupCompletes) {
  const struct {
    const char* what;
    std::function<void(const TempFolder&)> setUp;  // makes "A.PS" stand as the case says
  } cases[] = {
      {"no earlier file", [](const TempFolder&) {}},
      {"a plain file", [](const TempFolder& f) { WriteFile(f / "A.PS", "earlier A\r\n"); }},
      {"a link to a file",
       [](const TempFolder& f) {
         fs::create_directory(f / "kept");
         WriteFile(f / "kept" / "a.ps", "earlier A\r\n");
         fs::create_symlink("kept/a.ps", f / "A.PS");
       }},
      {"a file with a second link",
       [](const TempFolder& f) {
         WriteFile(f / "A.PS", "earlier A, longer than the new one\r\n");
         fs::create_hard_link(f / "A.PS", f / "second");
       }},
  };
  for (const auto& c : cases) {
    for (const bool complete : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (complete ? ", completed" : ", not completed"));
      TempFolder folder;
      c.setUp(folder);
      WriteFile(folder / "B.EPS", "earlier B\r\n");
      const std::set<std::string> names = Entries(folder.Path());
      const std::string earlierA = fs::exists(folder / "A.PS") ? ReadFile(folder / "A.PS") : "";
      const ino_t inode = StatOf(FileBehindName((folder / "A.PS").string())).st_ino;
      {
        FilesReplacedTogether pair;
        Replace(folder / "A.PS", "new A\r\n");
        // Committed in a group, a file is only written beside the earlier one, which
        // stands until the group completes.
        EXPECT_EQ(fs::exists(folder / "A.PS") ? ReadFile(folder / "A.PS") : "", earlierA);
        const auto b = FileReplacement::Create((folder / "B.EPS").string());
        b->Write("new B\r\n");
        if (complete) {
          b->Commit();
          pair.Complete();
        }
      }
      std::set<std::string> expected = names;
      if (complete) expected.insert("A.PS");
      EXPECT_EQ(Entries(folder.Path()), expected);
      EXPECT_EQ(fs::exists(folder / "A.PS") ? ReadFile(folder / "A.PS") : "", complete ? "new A\r\n" : earlierA);
      EXPECT_EQ(ReadFile(folder / "B.EPS"), complete ? "new B\r\n" : "earlier B\r\n");
      if (fs::exists(folder / "second")) {
        EXPECT_EQ(StatOf(folder / "A.PS").st_ino, inode);
        EXPECT_EQ(ReadFile(folder / "second"), ReadFile(folder / "A.PS"));
      }
      if (fs::exists(folder / "kept")) {
        EXPECT_EQ(Entries(folder / "kept"), std::set<std::string>{"a.ps"});
      }
    }
  }
}

// A process id that no process has any more: a child's, once it has ended.
pid_t DeadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

std::string HiddenName(pid_t pid, const char* random, char kind) {
  char name[64];
  std::snprintf(name, sizeof name, ".zek-logo.%08x.%s.%c", static_cast<unsigned>(pid), random, kind);
  return name;
}

// What a dead run left in a folder goes when a file is next written there: a whole
// backup is put back into its file, a backup cut short (the rewriting had not begun)
// and the other hidden files are removed. The hidden files of a live process, and names
// that only look alike, stay.
TEST(FileReplacement, TheNextRunTidiesUpAfterADeadOne) {
  TempFolder folder;
  const pid_t dead = DeadProcess();
  WriteFile(folder / "a.ps", "half new");
  WriteFile(folder / "b.ps", "untouched");
  // A backup names its file and the size of the contents that follow.
  WriteFile(folder / HiddenName(dead, "aaaaaaaaaaaa", 'b'), std::string("a.ps") + '\0' + "11" + '\0' + "earlier a\r\n");
  WriteFile(folder / HiddenName(dead, "bbbbbbbbbbbb", 'b'), std::string("b.ps") + '\0' + "100" + '\0' + "earl");
  WriteFile(folder / HiddenName(dead, "cccccccccccc", 'n'), "a new file never renamed");
  WriteFile(folder / HiddenName(dead, "dddddddddddd", 'e'), "an earlier file kept");
  const std::string live = HiddenName(getpid(), "eeeeeeeeeeee", 'n');
  WriteFile(folder / live, "a file of a run under way");
  for (const char* name : {".zek-logo.notes", ".zek-logo.00000001.aaaaaaaaaaaa.x"}) WriteFile(folder / name, "mine");
  Replace(folder / "new.ps", "new\r\n");
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"a.ps", "b.ps", "new.ps", live, ".zek-logo.notes",
                                                          ".zek-logo.00000001.aaaaaaaaaaaa.x"}));
  EXPECT_EQ(ReadFile(folder / "a.ps"), "earlier a\r\n");
  EXPECT_EQ(ReadFile(folder / "b.ps"), "untouched");
}

// A file of another user is rewritten in place, so that it stays theirs (only root may
// write another user's file without changing its rights).
TEST(FileReplacement, AnotherUsersFileStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  TempFolder folder;
  WriteFile(folder / "theirs.ps", "earlier\r\n");
  ASSERT_EQ(chown((folder / "theirs.ps").c_str(), 65534, 65534), 0);
  const ino_t inode = StatOf(folder / "theirs.ps").st_ino;
  Replace(folder / "theirs.ps", "new\r\n");
  const struct stat after = StatOf(folder / "theirs.ps");
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  EXPECT_EQ(after.st_ino, inode);
  EXPECT_EQ(ReadFile(folder / "theirs.ps"), "new\r\n");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"theirs.ps"});
}

}  // namespace
}  // namespace zek::test
