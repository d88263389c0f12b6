#include "logo/render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace zek {
namespace {

namespace fs = std::filesystem;

// The day of SOURCE_DATE_EPOCH=0, as the known files were made.
RenderSettings DayZero(int dpi = DefaultDpi) {
  const std::int64_t epoch = 0;
  return SettingsOfDate(&epoch, dpi);
}

// The in-memory files are the known ones that `make` writes, byte for byte.
TEST(RenderLogo, GivesTheKnownFiles) {
  const fs::path golden = fs::path(ZEK_SOURCE_DIR) / "tests" / "data" / "golden";
  const struct {
    const char* folder;
    LogoRequest request;
  } cases[] = {
      {"lang1-colour-r5-default", {}},
      {"lang1-bw-r0.1-corner", {LogoLanguage::English, LogoColours::BlackWhite, 0.1f, 0.1f, 0.1f}},
      {"lang2-colour-r10", {LogoLanguage::Local, LogoColours::Colours, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    for (const FileFormat format : {FileFormat::Ps, FileFormat::Eps}) {
      const Result<RenderedFile> file = RenderLogo(c.request, format, DayZero());
      ASSERT_TRUE(file) << file.Message();
      EXPECT_EQ(file->Bytes, test::ReadFile(golden / c.folder / FileNameOf(format))) << c.folder;
      EXPECT_TRUE(file->Notices.empty());
    }
  }
}

TEST(RenderLogo, TellsTheValuesItLimited) {
  const LogoRequest request{LogoLanguage::English, LogoColours::Colours, 25, -3, 14.5f};
  const Result<RenderedFile> file = RenderLogo(request, FileFormat::Svg, DayZero());
  ASSERT_TRUE(file) << file.Message();
  EXPECT_EQ(file->Notices, (std::vector<std::string>{"radius 25 limited to 10", "x -3 limited to 10"}));
  EXPECT_TRUE(file->Bytes.starts_with("<?xml"));
}

// The SVG, the PDF and the PNG name the logo in the wording of its language: the SVG as
// an image with a title and a description, the PDF in its Title, Subject and Creator, the
// PNG in a Title text chunk before its picture.
TEST(RenderLogo, TheSvgThePdfAndThePngDescribeTheLogo) {
  const struct {
    LogoRequest request;
    std::string title, subject;
  } cases[] = {
      {{},
       "ZEK logo: KORVALD UNIVERSITY OF FELLAND SCIENCES",
       "The round logo of ZEK, KORVALD UNIVERSITY OF FELLAND SCIENCES along its circle, with the letters ZEK and "
       "a two-part emblem, in colours"},
      {{LogoLanguage::Local, LogoColours::BlackWhite},
       "ZEK logo: KORVALDS FELLANDSUNIVERSITET",
       "The round logo of ZEK, KORVALDS FELLANDSUNIVERSITET along its circle, with the letters ZEK and a two-part "
       "emblem, in grey levels"},
  };
  for (const auto& c : cases) {
    const Result<RenderedFile> svg = RenderLogo(c.request, FileFormat::Svg, DayZero());
    ASSERT_TRUE(svg) << svg.Message();
    const std::string& bytes = svg->Bytes;
    const size_t element = bytes.find("<svg ");
    ASSERT_NE(element, std::string::npos);
    const size_t end = bytes.find('>', element);
    EXPECT_NE(bytes.substr(element, end - element).find(" role=\"img\""), std::string::npos) << bytes.substr(0, 400);
    const std::string described = "\n<title>" + c.title + "</title>\n<desc>" + c.subject + "</desc>\n";
    EXPECT_EQ(bytes.substr(end + 1, described.size()), described);

    const Result<RenderedFile> pdf = RenderLogo(c.request, FileFormat::Pdf, DayZero());
    ASSERT_TRUE(pdf) << pdf.Message();
    for (const std::string& entry :
         {"/Title (" + c.title + ")", "/Subject (" + c.subject + ")", std::string("/Creator (zek-logo " ZEK_VERSION ")")})
      EXPECT_NE(pdf->Bytes.find(entry), std::string::npos) << entry;

    const Result<RenderedFile> png = RenderLogo(c.request, FileFormat::Png, DayZero(24));
    ASSERT_TRUE(png) << png.Message();
    const std::string text = std::string("tEXtTitle") + '\0' + c.title;
    const size_t chunk = png->Bytes.find(text);
    ASSERT_NE(chunk, std::string::npos);
    EXPECT_LT(chunk, png->Bytes.find("IDAT"));
    // The chunk's length, just before its type, counts the keyword, its end and the text.
    const auto* length = reinterpret_cast<const unsigned char*>(png->Bytes.data() + chunk - 4);
    EXPECT_EQ((length[0] << 24 | length[1] << 16 | length[2] << 8 | length[3]), static_cast<int>(text.size() - 4));
  }
}

TEST(RenderLogo, APictureBeyondCairoIsAReasonNotACrash) {
  LogoOptions options = LimitRequest({}).Options;
  options.Radius = 500;
  const Result<std::string> png = RenderLogo(options, FileFormat::Png, DayZero(MaximumDpi));
  ASSERT_FALSE(png);
  EXPECT_NE(png.Message().find("beyond cairo"), std::string::npos) << png.Message();
}

// Renders share nothing but the fonts: eight threads at once, over a mix of options and
// every format, give what one thread alone gives.
TEST(RenderLogo, ManyThreadsAtOnceGiveWhatOneGives) {
  struct Job {
    LogoRequest request;
    FileFormat format;
  };
  std::vector<Job> jobs;
  const LogoRequest requests[] = {
      {},
      {LogoLanguage::Local, LogoColours::BlackWhite, 2, 5, 5},
      {LogoLanguage::English, LogoColours::BlackWhite, 0.4f, 20, 28},
      {LogoLanguage::Local, LogoColours::Colours, 1.17f, 10.5f, 14.5f},
  };
  for (const LogoRequest& request : requests)
    for (const FileFormat format : AllFileFormats) jobs.push_back({request, format});
  // A small picture keeps the PNGs quick; the drawing is the same at every size.
  const RenderSettings settings = DayZero(24);
  std::vector<std::string> expected;
  for (const Job& job : jobs) {
    const Result<RenderedFile> file = RenderLogo(job.request, job.format, settings);
    ASSERT_TRUE(file) << file.Message();
    expected.push_back(file->Bytes);
  }
  constexpr int kThreads = 8, kRendersEach = 200;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRendersEach; ++i) {
        const size_t j = static_cast<size_t>(t * 7 + i) % jobs.size();
        const Result<RenderedFile> file = RenderLogo(jobs[j].request, jobs[j].format, settings);
        if (!file || file->Bytes != expected[j]) ++mismatches[static_cast<size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[static_cast<size_t>(t)], 0) << "thread " << t;
}

}  // namespace
}  // namespace zek
