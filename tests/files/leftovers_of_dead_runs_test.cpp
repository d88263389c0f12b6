#include "files/leftovers_of_dead_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "base/failure.h"
#include "tests/files/file_test_helpers.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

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
  Replaced(folder / "new.ps", "new\r\n");
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"a.ps", "b.ps", "new.ps", live, ".zek-logo.notes",
                                                          ".zek-logo.00000001.aaaaaaaaaaaa.x"}));
  EXPECT_EQ(ReadFile(folder / "a.ps"), "earlier a\r\n");
  EXPECT_EQ(ReadFile(folder / "b.ps"), "untouched");
}

}  // namespace
}  // namespace zek::test
