#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

// Known answers: the files of `make` for both languages and both colour schemes at a few
// radii and centres, and one preview picture, made on day 0 so that they never change by
// themselves. Any change to the drawing, the outline tables, the wording or the number
// form shows here. When a change of the files is intended, remake them on purpose with
//     ZEK_REMAKE_GOLDEN=1 build/zek-tests-logofiles --gtest_filter='GoldenFiles.*'
// (or `make golden`) and say so in the commit.
struct GoldenCase {
  const char* name;  // the folder under tests/data/golden
  std::vector<std::string> args;
  std::vector<std::string> files;
};

const fs::path kGoldenFolder = fs::path(ZEK_SOURCE_DIR) / "tests" / "data" / "golden";

std::vector<GoldenCase> Cases() {
  const std::vector<std::string> pair = {"ZEK-LOGO.PS", "ZEK-LOGO.EPS"};
  return {
      {"lang1-colour-r5-default", {"make"}, pair},
      {"lang1-bw-r0.1-corner", {"make", "--language=1", "--colours=bw", "--radius=0.1", "--x=0.1", "--y=0.1"}, pair},
      {"lang1-bw-r9.5", {"make", "--language=1", "--colours=bw", "--radius=9.5", "--x=10.5", "--y=14.5"}, pair},
      {"lang1-colour-r2.5", {"make", "--language=1", "--colours=colour", "--radius=2.5", "--x=4", "--y=25"}, pair},
      {"lang2-colour-r10", {"make", "--language=2", "--colours=colour", "--radius=10", "--x=10", "--y=10"}, pair},
      {"lang2-bw-r0.8", {"make", "--language=2", "--colours=bw", "--radius=0.8", "--x=16", "--y=3"}, pair},
      {"lang2-bw-r4", {"make", "--language=2", "--colours=bw", "--radius=4", "--x=10.5", "--y=10"}, pair},
      {"preview-lang2-colour-r7",
       {"make", "--language=2", "--colours=colour", "--radius=7", "--x=12", "--y=9", "--preview=preview.png",
        "--no-files"},
       {"preview.png"}},
  };
}

// Where a file that differs from its known answer is kept, for a reviewer to compare.
const fs::path kActualFolder = fs::path(ZEK_BUILD_DIR) / "golden-actual";

// The preview is compared by its pixels, so that a different PNG encoder setting of the
// same picture is not a change of the drawing.
bool SameFile(const fs::path& made, const fs::path& golden) {
  if (made.extension() == ".png") {
    const IndexedImage a = ReadPng(made), b = ReadPng(golden);
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
  }
  return ReadFile(made) == ReadFile(golden);
}

// The first line (ended by CR LF or LF) where two texts differ, with its number and both
// versions; the picture's first differing pixel for a PNG.
std::string FirstDifference(const fs::path& made, const fs::path& golden) {
  if (made.extension() == ".png") {
    const IndexedImage a = ReadPng(made), b = ReadPng(golden);
    if (a.width != b.width || a.height != b.height)
      return "the picture is " + std::to_string(a.width) + " x " + std::to_string(a.height) + ", not " +
             std::to_string(b.width) + " x " + std::to_string(b.height);
    for (size_t i = 0; i < a.pixels.size(); ++i)
      if (a.pixels[i] != b.pixels[i])
        return "pixel (" + std::to_string(i % static_cast<size_t>(a.width)) + ", " +
               std::to_string(i / static_cast<size_t>(a.width)) + ") is " + std::to_string(a.pixels[i]) + ", not " +
               std::to_string(b.pixels[i]);
    return "";
  }
  std::istringstream actual(ReadFile(made)), expected(ReadFile(golden));
  std::string a, b;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(actual, a)), moreB = static_cast<bool>(std::getline(expected, b));
    if (!moreA && !moreB) return "the lines are the same; the line ends differ";
    for (std::string* text : {&a, &b})
      if (!text->empty() && text->back() == '\r') text->pop_back();
    if (!moreA || !moreB || a != b)
      return "line " + std::to_string(line) + " is \"" + (moreA ? a : "(the end)") + "\", not \"" +
             (moreB ? b : "(the end)") + "\"";
  }
}

TEST(GoldenFiles, MakeWritesTheKnownFiles) {
  const bool remake = std::getenv("ZEK_REMAKE_GOLDEN") != nullptr;
  for (const GoldenCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const RunResult run = RunProgramWith(c.args, folder.Path(), {"SOURCE_DATE_EPOCH=0"});
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const std::string& name : c.files) {
      const fs::path made = folder / name, golden = kGoldenFolder / c.name / name;
      if (remake) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(made, golden, fs::copy_options::overwrite_existing);
        continue;
      }
      ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; remake with ZEK_REMAKE_GOLDEN=1";
      if (SameFile(made, golden)) continue;
      const fs::path kept = kActualFolder / c.name / name;
      fs::create_directories(kept.parent_path());
      fs::copy_file(made, kept, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << name << " differs from " << golden << ": " << FirstDifference(made, golden)
                    << "\n  the file made is kept as " << kept;
    }
  }
}

}  // namespace
}  // namespace zek::test
