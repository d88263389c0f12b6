/*
 * Checks that WriteWholeFolder leaves a folder holding exactly the listed files, or else refuses
 * or fails without replacing what stood there. A case prepares an earlier state under the name KIT
 * in a fresh temporary folder, writes kKit over it, and looks at the result and at the names
 * beside KIT, where a leftover working folder would show. Contents and Expected bring the disk and
 * the list into the same kind of map, so one comparison finds missing, extra and altered files.
 */
#include "files/folder_replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "base/failure.h"
#include "tests/files/file_test_helpers.h"
#include "tests/support/run_program.h"

namespace zek {
namespace {

using namespace zek::test;

// Must stay above kKit, which is built from it, since globals of one file are initialised in
// order. Its size matters to the failure test, whose limit lies between it and the other, much
// smaller files.
const std::string kLarge(3000, 'b');
const std::vector<FolderFile> kKit = {
    {"README.TXT", "read me\n"},
    {"svg/A.SVG", "<svg/>"},
    {"print/deep/B.PDF", kLarge},
};

// Every file below `folder`, by its path inside, with its contents.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Only regular files are recorded, so an empty folder left behind would not show. A missing
  // folder makes the iterator throw, which fails the test.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      // The generic form joins with forward slashes, as the paths in kKit do.
      files[fs::relative(entry.path(), folder).generic_string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

std::map<std::string, std::string> Expected(const std::vector<FolderFile>& files) {
  std::map<std::string, std::string> expected;
  for (const FolderFile& file : files) expected[file.Path] = std::string(file.Bytes);
  return expected;
}

TEST(WriteWholeFolder, MakesOrReplacesTheFolderWithTheFilesAlone) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> earlier;
  } cases[] = {
      {"no earlier folder", [](const fs::path&) {}},
      {"an empty folder", [](const fs::path& kit) { fs::create_directory(kit); }},
      {"an earlier kit",
       [](const fs::path& kit) {
         // This earlier kit holds nothing but names from kKit, so it may be replaced; it lacks
         // svg/A.SVG, which the new one must add.
         fs::create_directories(kit / "print/deep");
         WriteFile(kit / "README.TXT", "earlier");
         WriteFile(kit / "print/deep/B.PDF", "earlier");
       }},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path kit = folder / "KIT";
    c.earlier(kit);
    const Result<void> written = WriteWholeFolder(kit.string(), kKit);
    EXPECT_TRUE(written.Ok()) << c.what << ": " << (written ? "" : written.Message());
    EXPECT_EQ(Contents(kit), Expected(kKit)) << c.what;
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KIT"}) << c.what;
  }
}

TEST(WriteWholeFolder, RefusesWhatItWouldLoseAndTouchesNothing) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> earlier;
    // A part of the expected message. The comma that ends some of them pins the end of the name,
    // so "mine," would not match a longer name.
    const char* said;
  } cases[] = {
      {"a file of the user's", [](const fs::path& kit) {
         fs::create_directories(kit / "svg");
         WriteFile(kit / "svg/notes.txt", "mine");
       }, "it holds svg/notes.txt, which is not one of its files"},
      {"a folder of the user's", [](const fs::path& kit) { fs::create_directories(kit / "mine"); },
       "it holds mine,"},
      {"a link where a file goes", [](const fs::path& kit) {
         fs::create_directory(kit);
         fs::create_symlink("/etc/hostname", kit / "README.TXT");
       }, "it holds README.TXT,"},
      {"a file of the name", [](const fs::path& kit) { WriteFile(kit, "a file"); }, "it is not a folder"},
      {"a link of the name", [](const fs::path& kit) {
         fs::create_directory(kit.string() + "-elsewhere");
         fs::create_directory_symlink(kit.string() + "-elsewhere", kit);
       }, "it is a symbolic link"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path kit = folder / "KIT";
    c.earlier(kit);
    // Taken after the setup, because the last case also puts KIT-elsewhere beside KIT.
    const std::set<std::string> before = Entries(folder.Path());
    const Result<void> written = WriteWholeFolder(kit.string(), kKit);
    EXPECT_FALSE(written.Ok()) << c.what << ": replaced";
    // EXPECT_FALSE does not stop the test, so the message is asked for only when there is a
    // failure.
    if (!written) {
      EXPECT_NE(written.Message().find(c.said), std::string::npos) << c.what << ": " << written.Message();
    }
    EXPECT_EQ(Entries(folder.Path()), before) << c.what;
  }
}

TEST(WriteWholeFolder, AFailureOnTheWayLeavesTheEarlierFolderAndNoHiddenOne) {
  TempFolder folder;
  const fs::path kit = folder / "KIT";
  fs::create_directory(kit);
  WriteFile(kit / "README.TXT", "earlier");
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again.
  small.rlim_cur = 1000;  // the 3000 bytes of B.PDF do not fit
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<void> written = WriteWholeFolder(kit.string(), kKit);
  const std::string said = written ? "" : written.Message();
  // Put back before any check, as the limit holds for the whole process and would also bind later
  // tests and the report files of the test run.
  setrlimit(RLIMIT_FSIZE, &saved);
  // Searching backwards from position 0 can match only there, so the message must begin with this
  // text. After an unexpected success it is empty and the check fails.
  EXPECT_EQ(said.rfind("Cannot write " + kit.string() + ": ", 0), 0u) << said;
  EXPECT_EQ(Contents(kit), (std::map<std::string, std::string>{{"README.TXT", "earlier"}}));
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KIT"});
}

}  // namespace
}  // namespace zek
