#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

const std::string kEpoch = "SOURCE_DATE_EPOCH=1700000000";

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Each choice of formats writes those files and no other, names them in a fixed order,
// and the PostScript files are those of plain make, alone or not.
TEST(FileFormats, EachFormatWritesItsFileOnly) {
  TempFolder plain;
  ASSERT_EQ(RunProgramWith({"make"}, plain.Path(), {kEpoch}).status, 0);
  const struct {
    const char* formats;
    std::vector<std::string> files;
  } cases[] = {
      {"ps,eps", {"ZEK-LOGO.PS", "ZEK-LOGO.EPS"}},
      {"eps", {"ZEK-LOGO.EPS"}},
      {"ps", {"ZEK-LOGO.PS"}},
      {"pdf", {"ZEK-LOGO.PDF"}},
      {"PNG,Svg,svg", {"ZEK-LOGO.SVG", "ZEK-LOGO.PNG"}},
      {"png,pdf,eps,svg,ps", {"ZEK-LOGO.PS", "ZEK-LOGO.EPS", "ZEK-LOGO.PDF", "ZEK-LOGO.SVG", "ZEK-LOGO.PNG"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formats);
    TempFolder folder;
    const RunResult run =
        RunProgramWith({"make", std::string("--format=") + c.formats, "--dpi=40"}, folder.Path(), {kEpoch});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    std::string names;
    for (const std::string& name : c.files) names += name + "\n";
    EXPECT_EQ(run.output, names);
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>(c.files.begin(), c.files.end()));
    for (const char* postScript : {"ZEK-LOGO.PS", "ZEK-LOGO.EPS"})
      if (fs::exists(folder / postScript)) {
        EXPECT_TRUE(ReadFile(folder / postScript) == ReadFile(plain / postScript)) << postScript;
      }
  }
}

// The canvas of the PDF, SVG and PNG: a square around the logo's centre, of its diameter
// and 1 mm on each side, in points.
struct Canvas {
  double centreX = 0, centreY = 0, side = 0;
  // "289.134": as the SVG and the PDF write it, to a thousandth of a point.
  std::string Side() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", side);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  long Pixels(int dpi) const { return std::lround(side * dpi / 72); }
};
Canvas CanvasOf(double radius, double x, double yFromTop) {
  constexpr double kPointsPerCm = 72 / 2.54;
  return {x * kPointsPerCm, (29 - yFromTop) * kPointsPerCm, (2 * radius + 0.2) * kPointsPerCm};
}

// Ghostscript's rendering of the page of ZEK-LOGO.PS, on the square canvas around the
// logo, is the reference for the new files of the same run, rendered at the same
// resolution: the PDF by poppler, the SVG by librsvg and in a browser, and the PNG itself.
// They have the same ink and colours in both languages and schemes, from small to large
// radii; the PDF passes qpdf's check and embeds its fonts, the SVG has no text elements,
// and each has the canvas's size, N x N pixels in the PNG.
TEST(FileFormats, NewFilesShowWhatGhostscriptShowsOfThePage) {
  if (!HaveTool("gs")) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const struct {
    const char* language;
    const char* colours;
    const char* radius;
    const char* x;
    const char* y;
  } cases[] = {
      {"1", "colour", "0.8", "10.5", "14.5"}, {"2", "bw", "0.8", "3", "5"},  {"1", "bw", "9.5", "10.5", "14.5"},
      {"2", "colour", "9.5", "10", "19"},      {"1", "colour", "5", "6", "20"}, {"2", "bw", "2.5", "15", "9"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.language) + " " + c.colours + " r " + c.radius;
    SCOPED_TRACE(label);
    // About 400 pixels across, whatever the radius.
    const int dpi = static_cast<int>(std::lround(400 * 72 / ((std::stod(c.radius) + 0.1) * 2 * 28.35)));
    TempFolder folder;
    const RunResult run = RunProgramWith(
        {"make", std::string("--language=") + c.language, std::string("--colours=") + c.colours,
         std::string("--radius=") + c.radius, std::string("--x=") + c.x, std::string("--y=") + c.y,
         "--format=ps,pdf,svg,png", "--dpi=" + std::to_string(dpi)},
        folder.Path(), {kEpoch});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Canvas canvas = CanvasOf(std::stod(c.radius), std::stod(c.x), std::stod(c.y));
    const long pixels = canvas.Pixels(dpi);

    std::string reason;
    ASSERT_TRUE(RenderPageInGhostscript(folder / "ZEK-LOGO.PS", dpi, static_cast<int>(pixels),
                                        static_cast<int>(pixels), canvas.centreX, canvas.centreY, folder / "gs.png",
                                        reason))
        << reason;
    const RgbaPicture png = ReadRgbaPng(folder / "ZEK-LOGO.PNG");
    EXPECT_EQ(png.width, pixels);
    EXPECT_EQ(png.height, pixels);
    EXPECT_EQ(png.rgba[3], 0) << "the corner is transparent";
    ExpectSameInk(folder / "gs.png", folder / "ZEK-LOGO.PNG", "the PNG");

    const std::string svg = ReadFile(folder / "ZEK-LOGO.SVG");
    const std::string w = canvas.Side(), h = w;
    EXPECT_NE(svg.find("width=\"" + w + "pt\" height=\"" + h + "pt\" viewBox=\"0 0 " + w + " " + h + "\""),
              std::string::npos)
        << svg.substr(0, 300);
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    if (RenderSvgInRsvg(folder / "ZEK-LOGO.SVG", dpi, folder / "rsvg.png", reason)) {
      ExpectSameInk(folder / "gs.png", folder / "rsvg.png", "the SVG in librsvg");
    } else {
      std::printf("%s: the SVG is not rendered by librsvg\n", reason.c_str());
    }
    if (RenderSvgInChromium(folder / "ZEK-LOGO.SVG", static_cast<int>(pixels), static_cast<int>(pixels),
                            folder / "chromium.png", reason)) {
      ExpectSameInk(folder / "gs.png", folder / "chromium.png", "the SVG in Chromium");
    } else {
      std::printf("%s: the SVG is not shown in a browser\n", reason.c_str());
    }

    const std::string pdf = (folder / "ZEK-LOGO.PDF").string();
    if (RenderPdfInPoppler(folder / "ZEK-LOGO.PDF", dpi, folder / "poppler.png", reason)) {
      ExpectSameInk(folder / "gs.png", folder / "poppler.png", "the PDF in poppler");
      std::string output;
      EXPECT_EQ(RunCommand("TZ=UTC pdfinfo '" + pdf + "'", &output), 0) << output;
      EXPECT_TRUE(std::regex_search(output, std::regex("CreationDate: +Tue Nov 14 22:13:20 2023 UTC\n")))
          << "the moment of SOURCE_DATE_EPOCH: " << output;
      const std::string shown = std::to_string(std::lround(canvas.side * 1000) / 1000.0).substr(0, w.size());
      EXPECT_TRUE(std::regex_search(output, std::regex("Page size: +" + shown + " x " + shown + " pts\n")))
          << output;
      EXPECT_TRUE(std::regex_search(output, std::regex("Pages: +1\n"))) << output;
      EXPECT_EQ(RunCommand("pdffonts '" + pdf + "'", &output), 0) << output;
      // Below the two heading lines, one line a font, whose "emb" column says yes.
      const std::regex font("^\\S+ +.+ +(yes|no) +(yes|no) +(yes|no) +\\d+ +\\d+$");
      int fonts = 0;
      std::istringstream lines(output);
      for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, font)) continue;
        ++fonts;
        EXPECT_EQ(m[1], "yes") << line;
        EXPECT_NE(line.find("NimbusSans-Bold"), std::string::npos) << line;
      }
      EXPECT_EQ(fonts, 1) << output;
    } else {
      std::printf("%s: the PDF is not rendered\n", reason.c_str());
    }
    if (HaveTool("qpdf")) {
      std::string output;
      EXPECT_EQ(RunCommand("qpdf --check '" + pdf + "'", &output), 0) << output;
    }
  }
}

// The preview may not take the name of a file that the run makes, the new ones too, but
// may take that of one it does not make.
TEST(FileFormats, PreviewKeepsClearOfTheChosenFiles) {
  TempFolder folder;
  const RunResult refused = RunProgramWith({"make", "--format=svg,png", "--preview=zek-logo.png"}, folder.Path());
  ExpectCommandLineFault(refused, "zek-logo make --help");
  EXPECT_NE(refused.errors.find("it is ZEK-LOGO.PNG, which the run makes"), std::string::npos) << refused.errors;
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  const RunResult run = RunProgramWith({"make", "--format=svg", "--preview=ZEK-LOGO.PNG"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "ZEK-LOGO.SVG\nZEK-LOGO.PNG\n");
  EXPECT_EQ(ReadRgbaPng(folder / "ZEK-LOGO.PNG").width, 640) << "the preview";
}

// The desktop's icons: a box of 72 points (radius 1.17 cm at the default centre) gives a
// PNG of exactly N x N pixels at N dots per inch.
TEST(FileFormats, IconSizes) {
  for (const int size : {48, 128, 256}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    const RunResult run = RunProgramWith({"make", "--radius=1.17", "--format=svg,png", "--dpi=" + std::to_string(size)},
                                         folder.Path());
    ASSERT_EQ(run.status, 0) << run.errors;
    const RgbaPicture png = ReadRgbaPng(folder / "ZEK-LOGO.PNG");
    EXPECT_EQ(png.width, size);
    EXPECT_EQ(png.height, size);
    EXPECT_NE(ReadFile(folder / "ZEK-LOGO.SVG").find("width=\"72pt\" height=\"72pt\" viewBox=\"0 0 72 72\""),
              std::string::npos);
  }
}

}  // namespace
}  // namespace zek::test
