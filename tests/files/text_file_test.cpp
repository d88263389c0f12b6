#include "files/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/failure.h"
#include "tests/files/file_test_helpers.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

// The file under `path` written as the one line "new"; the fault that stopped it.
Result<void> WriteNew(const fs::path& path) {
  const auto writer = TextFileWriter::Create(path.string());
  if (!writer) return writer.Failure();
  if (Result<void> written = (*writer)->WriteLine("new"); !written) return written;
  return (*writer)->Commit();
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

  ASSERT_TRUE(WriteNew(folder / "chain.ps").Ok());
  ASSERT_TRUE(WriteNew(folder / "dangling.ps").Ok());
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
  ASSERT_TRUE(WriteNew(folder / "new.ps").Ok());
  for (const mode_t mode : {0600, 0644, 0664, 0604}) {
    const fs::path path = folder / ("old" + std::to_string(mode) + ".ps");
    WriteFile(path, "earlier\r\n");
    chmod(path.c_str(), mode);
    ASSERT_TRUE(WriteNew(path).Ok());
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
  const Result<void> written = WriteNew(readOnly);
  EXPECT_FALSE(written.Ok()) << "a read-only file was replaced";
  if (!written) {
    EXPECT_EQ(written.Message(), "Cannot create " + readOnly.string() + ": Permission denied");
  }
  EXPECT_EQ(ReadFile(readOnly), "earlier\r\n");
  EXPECT_EQ(Entries(folder.Path()).size(), 6u);
}

}  // namespace
}  // namespace zek::test
