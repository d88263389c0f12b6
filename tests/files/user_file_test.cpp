#include "files/user_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/files/file_test_helpers.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

// The files in the way of reading, each in a fresh folder: a FIFO (which would wait for
// a writer), a folder, a sparse file one byte beyond the limit, and the kernel's files
// that fail when read or wait for ever.
struct SpecialFile {
  std::string path;
  std::string reason;
};

std::vector<SpecialFile> SpecialFiles(const TempFolder& folder) {
  EXPECT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder / "sub");
  {
    std::ofstream big(folder / "big.icc", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(kLargestUserFile));
    big.put('x');
  }
  std::vector<SpecialFile> files = {
      {(folder / "fifo").string(), "it is not a regular file"},
      {(folder / "sub").string(), "it is a folder"},
      {(folder / "big.icc").string(), "it is larger than 64 MiB"},
      {(folder / "missing").string(), "File not found"},
      {"/proc/self/mem", "it is a file of the running system, not a regular file"},
  };
  if (fs::exists("/proc/kmsg")) files.push_back({"/proc/kmsg", "it is a file of the running system, not a regular file"});
  return files;
}

// A file that the user names is opened only when it is a regular file of a sane size,
// at once, whatever is there instead.
TEST(OpenUserFile, TakesOnlyARegularFileOfASaneSize) {
  TempFolder folder;
  for (const SpecialFile& file : SpecialFiles(folder)) {
    const Result<UniqueFd> opened = OpenUserFile(file.path);
    EXPECT_FALSE(opened.Ok()) << file.path;
    if (!opened) {
      EXPECT_EQ(opened.Message(), file.reason) << file.path;
    }
  }
  WriteFile(folder / "plain.ps", "%!\n");
  fs::create_symlink("plain.ps", folder / "link.ps");
  EXPECT_TRUE(OpenUserFile((folder / "link.ps").string()).Ok());
}

// Another user's link in a shared folder is not read through: it could make the run send
// a file of the runner's to a printer.
TEST(OpenUserFile, RefusesAnotherUsersLinkInASharedFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  fs::create_directory(folder / "shared");
  chmod((folder / "shared").c_str(), 01777);
  WriteFile(folder / "secret.ps", "%!\n");
  fs::create_symlink(folder / "secret.ps", folder / "shared" / "x.ps");
  ASSERT_EQ(lchown((folder / "shared" / "x.ps").c_str(), 65534, 65534), 0);
  const Result<UniqueFd> opened = OpenUserFile((folder / "shared" / "x.ps").string());
  ASSERT_FALSE(opened.Ok());
  EXPECT_EQ(opened.Message(), "it is a link that another user made in a shared folder; remove it or name the file it leads to");
}

// make's print profile is such a file: anything else is told with its reason and
// status 2 before any file is made, never a crash or a wait.
TEST(OpenUserFile, MakeRefusesAProfileThatIsNoRegularFile) {
  TempFolder files, folder;
  for (const SpecialFile& file : SpecialFiles(files)) {
    SCOPED_TRACE(file.path);
    const RunResult run = RunProgramWith({"make", "--format=ps,pdfx", "--icc=" + file.path}, folder.Path());
    ExpectCommandLineFault(run, "zek-logo make --help");
    EXPECT_NE(run.errors.find("--icc: the colour profile " + file.path + " is not a readable file"), std::string::npos)
        << run.errors;
    if (file.reason != "it is not a regular file") {
      EXPECT_NE(run.errors.find(file.reason), std::string::npos) << run.errors;
    }
    EXPECT_TRUE(Entries(folder.Path()).empty());
  }
}

}  // namespace
}  // namespace zek::test
