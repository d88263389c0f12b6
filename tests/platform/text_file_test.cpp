#include "platform/text_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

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

}  // namespace
}  // namespace zek::test
