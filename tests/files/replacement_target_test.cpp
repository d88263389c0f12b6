#include "files/replacement_target.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>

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

}  // namespace
}  // namespace zek::test
