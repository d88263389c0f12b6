#include "files/file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "base/failure.h"
#include "tests/files/file_test_helpers.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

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
        Replaced(folder / "A.PS", "new A\r\n");
        // Committed in a group, a file is only written beside the earlier one, which
        // stands until the group completes.
        EXPECT_EQ(fs::exists(folder / "A.PS") ? ReadFile(folder / "A.PS") : "", earlierA);
        const auto b = FileReplacement::Create((folder / "B.EPS").string());
        ASSERT_TRUE(b.Ok()) << b.Message();
        ASSERT_TRUE((*b)->Write("new B\r\n").Ok());
        if (complete) {
          ASSERT_TRUE((*b)->Commit().Ok());
          ASSERT_TRUE(pair.Complete().Ok());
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

// A file of another user is rewritten in place, so that it stays theirs (only root may
// write another user's file without changing its rights).
TEST(FileReplacement, AnotherUsersFileStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  TempFolder folder;
  WriteFile(folder / "theirs.ps", "earlier\r\n");
  ASSERT_EQ(chown((folder / "theirs.ps").c_str(), 65534, 65534), 0);
  const ino_t inode = StatOf(folder / "theirs.ps").st_ino;
  Replaced(folder / "theirs.ps", "new\r\n");
  const struct stat after = StatOf(folder / "theirs.ps");
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  EXPECT_EQ(after.st_ino, inode);
  EXPECT_EQ(ReadFile(folder / "theirs.ps"), "new\r\n");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"theirs.ps"});
}

}  // namespace
}  // namespace zek::test
