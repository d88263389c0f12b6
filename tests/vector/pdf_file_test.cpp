#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "fonts/built_subsets.h"
#include "fonts/font_subset.h"
#include "fonts/pdf_font.h"
#include "vector/recorded_drawing.h"
#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

// A word with a letter beyond ASCII, over a green square.
std::string WordPdf() {
  RecordedDrawing drawing(CanvasBox{100, 300, 280, 480}, {"A word", "A word on a square"});
  drawing.SetRgbColour(16, 32, 0);
  drawing.BeginPath({4.5f, 13});
  drawing.LineTo({6.5f, 13}, 0.05f, LineCap::Round);
  drawing.LineTo({6.5f, 15}, 0.05f, LineCap::Round);
  drawing.FillPath({});
  drawing.SetGrey(0);
  drawing.Text("ZEK\xC5", {4.2f, 17.8f}, {}, 0, 40, Font::HelveticaBold);
  drawing.Dot({8.5f, 14.5f}, 0.12f, 3);
  return drawing.Pdf("2023-11-14T22:13:20Z");
}

// The letters are text in the font, which the file carries cut down to the letters it
// sets: a reader copies them as they were written, Latin-1 too.
TEST(PdfFile, TextIsInASubsetOfItsFontAndCanBeCopied) {
  TempFolder folder;
  const std::string path = (folder / "word.pdf").string();
  std::ofstream(path, std::ios::binary) << WordPdf();
  std::string output;
  if (const int status = RunCommand("qpdf --check " + path, &output); status != 127) {
    EXPECT_EQ(status, 0) << output;
  }
  if (RunCommand("pdffonts " + path, &output) == 127) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_TRUE(std::regex_search(output, std::regex("[A-Z]{6}\\+NimbusSans-Bold +Type 1C +WinAnsi +yes +yes")))
      << output;
  ASSERT_EQ(RunCommand("pdftotext " + path + " -", &output), 0) << output;
  EXPECT_NE(output.find("ZEK\xC3\x85"), std::string::npos) << output;
}

// The subsets of the logo's wordings that the build made are the ones the program makes
// of the same letters, and the PDF takes them.
TEST(PdfFile, SubsetsMadeAtBuildTimeAreTheOnesMadeNow) {
  ASSERT_GT(BuiltSubsetCount, 0u);
  for (size_t i = 0; i < BuiltSubsetCount; ++i) {
    const BuiltSubset& built = BuiltSubsets[i];
    std::array<bool, 256> used{};
    for (int code = 0; code < 256; ++code) used[code] = built.letters[code] == '1';
    const PdfFont& font = PdfFontOf(built.font);
    const PdfFontSubset made = MakePdfSubset(built.font, font.name, used);
    EXPECT_EQ(made.name, built.name);
    EXPECT_TRUE(made.deflatedCff == std::string(built.deflatedCff, built.deflatedSize)) << built.name;
    EXPECT_EQ(PdfSubsetOf(font, used)->name, built.name);
  }
}

// PDFs made on many threads at once are each the one made alone.
TEST(PdfFile, ManyThreadsAtOnceMakeTheSameFile) {
  const std::string alone = WordPdf();
  std::vector<std::thread> threads;
  std::vector<int> different(16, 0);
  for (int t = 0; t < 16; ++t)
    threads.emplace_back([&different, &alone, t] {
      for (int i = 0; i < 20; ++i) different[t] += WordPdf() != alone;
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 16; ++t) EXPECT_EQ(different[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace zek::test
