#include "files/replacement_target.h"
#include "files/folder_replacement.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "base/failure.h"
#include "tests/files/file_test_helpers.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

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
    const Result<void> replaced = Replace(path, "new\r\n");
    EXPECT_FALSE(replaced.Ok()) << c.name << " was replaced";
    if (!replaced) {
      EXPECT_EQ(replaced.Message(), "Cannot create " + path.string() + ": " + c.reason);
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

// The kernel's rule for links in shared folders, held whatever fs.protected_symlinks
// says: a link of another user in a sticky world-writable folder is not followed unless
// it is the folder owner's, and a link that leads nowhere is followed (its file made)
// only when it is the runner's own. A refused link ends the writing before anything is
// made, and the file it leads to keeps its bytes. Needs root, to give links to the user
// nobody.
TEST(FileReplacement, FollowsLinksOnlyAsTheKernelRuleForSharedFoldersWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links of another user";
  std::string setting = fs::exists("/proc/sys/fs/protected_symlinks") ? ReadFile("/proc/sys/fs/protected_symlinks") : "?";
  std::printf("fs.protected_symlinks is %s here\n", setting.substr(0, setting.find('\n')).c_str());
  constexpr uid_t kNobody = 65534;
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  fs::create_directory(folder / "private");
  WriteFile(folder / "private" / "victim", "the runner's own\n");
  const struct {
    const char* what;
    mode_t mode;          // of the folder the link is in
    uid_t folderOwner;
    uid_t linkOwner;
    bool dangling;        // the link leads to a name that is not there
    const char* refusal;  // the line after the link's path, or nullptr: followed
  } cases[] = {
      {"another user's link in a shared folder", 01777, 0, kNobody, false,
       " is a link that another user made in a shared folder; remove it or write elsewhere"},
      {"another user's dangling link in a shared folder", 01777, 0, kNobody, true,
       " is another user's link to a file that is not there; remove it or write elsewhere"},
      {"the runner's link in a shared folder", 01777, 0, 0, false, nullptr},
      {"the runner's dangling link in a shared folder", 01777, 0, 0, true, nullptr},
      {"the folder owner's link in a shared folder", 01777, kNobody, kNobody, false, nullptr},
      {"the folder owner's dangling link", 01777, kNobody, kNobody, true,
       " is another user's link to a file that is not there; remove it or write elsewhere"},
      {"another user's link in a folder that is not sticky", 0755, kNobody, kNobody, false, nullptr},
      {"another user's dangling link in a folder that is not sticky", 0755, kNobody, kNobody, true,
       " is another user's link to a file that is not there; remove it or write elsewhere"},
      {"another user's link in a world-writable folder that is not sticky", 0777, 0, kNobody, false, nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path links = folder / ("links" + std::to_string(++n));
    fs::create_directory(links);
    ASSERT_EQ(chown(links.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(links.c_str(), c.mode), 0);
    const fs::path target = c.dangling ? folder / "private" / ("new" + std::to_string(n)) : folder / "private" / "victim";
    const fs::path link = links / "ZEK-LOGO.PS";
    fs::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    WriteFile(folder / "private" / "victim", "the runner's own\n");
    const std::string before = ReadFile(folder / "private" / "victim");

    const Result<void> fault = ReplacementFault(link.string());
    if (!c.refusal) {
      EXPECT_TRUE(fault.Ok()) << fault.Message();
      Replaced(link, "new\r\n");
      EXPECT_EQ(ReadFile(target), "new\r\n");
    } else {
      const std::string line = link.string() + c.refusal;
      EXPECT_FALSE(fault.Ok());
      if (!fault) {
        EXPECT_EQ(fault.Message(), line);
      }
      const std::vector<std::string> paths = {link.string()};
      const char* names[] = {paths[0].c_str()};
      for (const Result<void>& attempt : {CheckReplaceable(names), Replace(link, "new\r\n")}) {
        EXPECT_FALSE(attempt.Ok()) << "the link was followed";
        if (!attempt) {
          EXPECT_EQ(attempt.Message(), line);
        }
      }
      EXPECT_EQ(ReadFile(folder / "private" / "victim"), before);
      if (c.dangling) {
        EXPECT_FALSE(fs::exists(target));
      }
      EXPECT_EQ(Entries(links), std::set<std::string>{"ZEK-LOGO.PS"});
    }
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// A chain of links is held to the rule link by link: the runner's own link that leads to
// another user's link in a shared folder is refused by the second one's name.
TEST(FileReplacement, EveryLinkOfAChainIsHeldToTheRule) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links of another user";
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  fs::create_directory(folder / "shared");
  chmod((folder / "shared").c_str(), 01777);
  WriteFile(folder / "victim", "the runner's own\n");
  fs::create_symlink(folder / "victim", folder / "shared" / "planted");
  ASSERT_EQ(lchown((folder / "shared" / "planted").c_str(), 65534, 65534), 0);
  fs::create_symlink(folder / "shared" / "planted", folder / "ZEK-LOGO.PS");
  const Result<void> replaced = Replace(folder / "ZEK-LOGO.PS", "new\r\n");
  ASSERT_FALSE(replaced.Ok()) << "the chain was followed";
  EXPECT_EQ(replaced.Message(), (folder / "shared" / "planted").string() +
                                    " is a link that another user made in a shared folder; remove it or write elsewhere");
  EXPECT_EQ(ReadFile(folder / "victim"), "the runner's own\n");
}

// The same rule for the links on the way to a file: `-o planted`, where "planted" is
// another user's link to a folder in a shared folder, is refused as a link at the file's
// own name is, for a file and for a whole folder alike, and nothing is made behind it.
TEST(FileReplacement, HoldsTheLinksOfTheFoldersOnTheWayToTheRule) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links of another user";
  constexpr uid_t kNobody = 65534;
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  fs::create_directory(folder / "private");
  const struct {
    const char* what;
    mode_t mode;  // of the folder the link is in
    uid_t linkOwner;
    bool refused;
  } cases[] = {
      {"another user's link in a shared folder", 01777, kNobody, true},
      {"the runner's link in a shared folder", 01777, 0, false},
      {"another user's link in a folder that is not sticky", 0755, kNobody, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path links = folder / ("links" + std::to_string(++n));
    fs::create_directory(links);
    ASSERT_EQ(chmod(links.c_str(), c.mode), 0);
    const fs::path planted = links / "planted";
    fs::create_symlink(folder / "private", planted);
    ASSERT_EQ(lchown(planted.c_str(), c.linkOwner, c.linkOwner), 0);
    // Through a second link of the runner's own, too: the rule holds wherever the way leads.
    fs::create_symlink(planted, folder / ("mine" + std::to_string(n)));
    const std::string line = planted.string() + " is a link that another user made in a shared folder; remove it or write elsewhere";
    for (const fs::path& way : {fs::path(planted), folder / ("mine" + std::to_string(n))}) {
      const fs::path file = way / "ZEK-LOGO.PS";
      const FolderFile inside[] = {{"README.TXT", "kit\r\n"}};
      for (const Result<void>& attempt :
           {ReplacementFault(file.string()), Replace(file, "new\r\n"), WriteWholeFolder((way / "KIT").string(), inside)}) {
        EXPECT_EQ(attempt.Ok(), !c.refused) << way;
        if (c.refused && !attempt) {
          EXPECT_EQ(attempt.Message(), line);
        }
      }
      if (c.refused) {
        EXPECT_TRUE(Entries(folder / "private").empty()) << way;
      }
      fs::remove_all(folder / "private");
      fs::create_directory(folder / "private");
    }
  }
}

// The kernel's rule for regular files in shared folders, held whatever
// fs.protected_regular says: another user's file in a sticky world-writable folder is not
// written into (it would stay theirs, and writable by whom it lets write), unless it is
// the folder owner's. Elsewhere another user's file that the runner may write is written
// in place, keeping its owner, as before.
TEST(FileReplacement, WritesIntoAnotherUsersFileOnlyWhereTheKernelRuleWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
  constexpr uid_t kNobody = 65534;
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  const struct {
    const char* what;
    mode_t mode;  // of the folder
    uid_t folderOwner;
    bool refused;
  } cases[] = {
      {"another user's file in a shared folder", 01777, 0, true},
      {"the folder owner's file in a shared folder", 01777, kNobody, false},
      {"another user's file in a folder that is not sticky", 0777, 0, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path files = folder / ("files" + std::to_string(++n));
    fs::create_directory(files);
    ASSERT_EQ(chown(files.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(files.c_str(), c.mode), 0);
    const fs::path file = files / "ZEK-LOGO.PS";
    WriteFile(file, "theirs\n");
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    const std::string line = file.string() + " is a file that another user made in a shared folder; remove it or write elsewhere";
    const std::vector<std::string> paths = {file.string()};
    const char* names[] = {paths[0].c_str()};
    for (const Result<void>& attempt : {CheckReplaceable(names), Replace(file, "new\r\n")}) {
      EXPECT_EQ(attempt.Ok(), !c.refused);
      if (c.refused && !attempt) {
        EXPECT_EQ(attempt.Message(), line);
      }
    }
    EXPECT_EQ(ReadFile(file), c.refused ? "theirs\n" : "new\r\n");
    EXPECT_EQ(StatOf(file).st_uid, kNobody);
    EXPECT_EQ(Entries(files), std::set<std::string>{"ZEK-LOGO.PS"});
  }
}

}  // namespace
}  // namespace zek::test
