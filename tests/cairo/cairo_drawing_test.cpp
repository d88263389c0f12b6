/*
 * Draws one small page twice, through the recorded drawing's calls and as hand-written PostScript,
 * and compares the PDF, SVG and PNG of the first with Ghostscript's picture of the second. Sample
 * builds both forms shape by shape, Write puts them in a temporary folder, and ExpectSameInk
 * compares the PNGs rendered from them. A second test checks page size, transparent background and
 * fonts in the files themselves.
 */
#include "cairo/png_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

// A small page: a square in the emblem's green, a grey triangle, a dot and a turned word,
// drawn into the recorded drawing and written by hand as the PostScript file would
// write it, in dots after "0.24 0.24 scale".
struct Sample {
  // In points, 180 a side; it stands before drawing, which is built from it, as members are
  // initialised in the order of their declaration.
  CanvasBox box{100, 300, 280, 480};
  RecordedDrawing drawing{box};
  std::string postScript;

  Sample() {
    // Centimetres to whole dots of 1/300 inch: 4.5 cm gives 531.496, written as 531, which the
    // 0.24 scale turns into 127.44 points.
    const auto dots = [](float cm) { return std::to_string(std::llrint(cm * 118.1102f)); };
    // The page's y runs down from the top and PostScript's up from the bottom, hence the
    // subtraction from PageHeight.
    const auto at = [&](PagePoint p) { return dots(p.X) + " " + dots(PageHeight - p.Y) + " "; };
    postScript = "%!PS-Adobe-2.0 EPSF-1.2\n%%BoundingBox: 100 300 280 480\n0.24 0.24 scale\n";

    const PagePoint square[] = {{4.5f, 13}, {6.5f, 13}, {6.5f, 15}, {4.5f, 15}};
    // Colour parts run to 63: 16/63 is 0.253968 and 32/63 is 0.507937, as in the setrgbcolor
    // below.
    drawing.SetRgbColour(16, 32, 0);
    drawing.BeginPath(square[0]);
    for (int i = 1; i < 4; ++i) drawing.LineTo(square[i], 0.05f, LineCap::Round);
    drawing.FillPath({});
    postScript += "0.253968 0.507937 0 setrgbcolor newpath " + at(square[0]) + "moveto ";
    for (int i = 1; i < 4; ++i) postScript += at(square[i]) + "lineto ";
    postScript += "closepath fill\n";

    const PagePoint triangle[] = {{7, 12}, {9, 12.5f}, {7.5f, 14.5f}};
    drawing.BeginPath(triangle[0]);
    for (int i = 1; i < 3; ++i) drawing.LineTo(triangle[i], 0.05f, LineCap::Round);
    drawing.FillPathGrey(0.6f, {});
    postScript += "newpath " + at(triangle[0]);
    postScript += "moveto " + at(triangle[1]) + "lineto " + at(triangle[2]) + "lineto closepath 0.6 setgray fill\n";

    drawing.SetGrey(0);
    drawing.Dot({8.5f, 14.5f}, 0.12f, 3);
    // The dot is written as a line about 0.01 cm long with round caps; its width of 0.3 cm comes
    // to 35 dots.
    postScript += "0 setgray " + dots(0.3f) + " setlinewidth 1 setlinecap newpath " + dots(8.5f - 0.005f) + " " +
                  dots(PageHeight - 14.5f - 0.005f) + " moveto " + dots(8.5f + 0.005f) + " " +
                  dots(PageHeight - 14.5f + 0.005f) + " lineto stroke\n";

    drawing.SetRgbColour(32, 0, 0);
    drawing.Text("ZEK", {4.2f, 17.8f}, {}, 30, 40, Font::HelveticaBold);
    // Size 40 becomes 166.668 dots, which the 0.24 scale brings back to 40 points; the last rotate
    // undoes the turn.
    postScript += "0.507937 0 0 setrgbcolor /Helvetica-Bold findfont " + std::to_string(40 * 4.1667f) +
                  " scalefont setfont " + at({4.2f, 17.8f}) + "moveto 30 rotate (ZEK) show -30 rotate\n";
  }
};

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sizes may differ by one pixel through rounding. The floor of 1000 keeps two blank pictures from
// passing; a reference ink of 20000 allows at most 99 missing and 99 extra. Colour mismatches are
// measured against the solid count, so that must itself exceed a third of the ink.
void ExpectSameInk(const fs::path& reference, const fs::path& picture, const char* what) {
  const RgbaPicture a = ReadRgbaPng(reference), b = ReadRgbaPng(picture);
  EXPECT_LE(std::abs(a.width - b.width), 1) << what;
  EXPECT_LE(std::abs(a.height - b.height), 1) << what;
  const InkMatch match = MatchInk(a, b);
  SCOPED_TRACE(std::string(what) + ": " + match.Describe());
  EXPECT_GT(match.referenceInk, 1000);
  EXPECT_LT(match.missing, match.referenceInk / 200);
  EXPECT_LT(match.extra, match.referenceInk / 200);
  EXPECT_GT(match.solid, match.referenceInk / 3);
  EXPECT_LE(match.colourMismatches, match.solid / 1000);
}

// Each of the three files, rendered by its own reader, shows what Ghostscript shows of the
// same drawing written as PostScript.
TEST(RecordedDrawing, FilesLookAsTheirPostScriptInGhostscript) {
  Sample sample;
  TempFolder folder;
  Write(folder / "sample.eps", sample.postScript);
  Write(folder / "sample.pdf", sample.drawing.Pdf());
  Write(folder / "sample.svg", sample.drawing.Svg());
  constexpr int kDpi = 150;
  Write(folder / "sample.png", Png(sample.drawing, kDpi));
  std::string reason;
  // Ghostscript's picture is the reference for all three files, so without it the test is skipped;
  // the other two readers are optional.
  if (!RenderEpsInGhostscript(folder / "sample.eps", kDpi, folder / "gs.png", reason)) GTEST_SKIP() << reason;
  ExpectSameInk(folder / "gs.png", folder / "sample.png", "the PNG");
  if (RenderPdfInPoppler(folder / "sample.pdf", kDpi, folder / "poppler.png", reason)) {
    ExpectSameInk(folder / "gs.png", folder / "poppler.png", "the PDF in poppler");
  } else {
    std::printf("%s: the PDF is not rendered\n", reason.c_str());
  }
  if (RenderSvgInRsvg(folder / "sample.svg", kDpi, folder / "rsvg.png", reason)) {
    ExpectSameInk(folder / "gs.png", folder / "rsvg.png", "the SVG in librsvg");
  } else {
    std::printf("%s: the SVG is not rendered by librsvg\n", reason.c_str());
  }
}

TEST(RecordedDrawing, FilesHaveTheBoxSize) {
  Sample sample;
  const std::string svg = sample.drawing.Svg();
  EXPECT_NE(svg.find("width=\"180pt\" height=\"180pt\" viewBox=\"0 0 180 180\""), std::string::npos) << svg.substr(0, 300);
  EXPECT_EQ(svg.find("<text"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);

  for (const int dpi : {10, 72, 300}) {
    const PictureSize size = PictureAt(sample.drawing, dpi);
    EXPECT_EQ(size.Width, std::lround(180.0 * dpi / 72)) << dpi;
    EXPECT_EQ(size.Height, size.Width) << dpi;
  }
  TempFolder folder;
  Write(folder / "sample.png", Png(sample.drawing, 144));
  const RgbaPicture png = ReadRgbaPng(folder / "sample.png");
  EXPECT_EQ(png.width, 360);
  EXPECT_EQ(png.height, 360);
  EXPECT_EQ(png.rgba[3], 0) << "the background is transparent";
  EXPECT_EQ(png.rgba.back(), 0) << "the background is transparent";

  Write(folder / "sample.pdf", sample.drawing.Pdf());
  std::string output;
  if (RunCommand("pdfinfo " + (folder / "sample.pdf").string(), &output) == 0) {
    EXPECT_TRUE(std::regex_search(output, std::regex("Page size: +180 x 180 pts"))) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex("Pages: +1\n"))) << output;
  }
  if (RunCommand("pdffonts " + (folder / "sample.pdf").string(), &output) == 0) {
    EXPECT_NE(output.find("NimbusSans-Bold"), std::string::npos) << output;
    // After the name come the type and encoding, then pdffonts' emb, sub and uni columns: the font
    // must be embedded, the other two may be either.
    EXPECT_TRUE(std::regex_search(output, std::regex("NimbusSans-Bold\\S*\\s+\\S.*\\s+yes\\s+(yes|no)\\s+(yes|no)")))
        << output;
  }
  // 127 is the shell's status for a command it cannot find; any other nonzero status fails the
  // test.
  if (const int status = RunCommand("qpdf --check " + (folder / "sample.pdf").string(), &output); status != 127) {
    EXPECT_EQ(status, 0) << output;
  }
}

}  // namespace
}  // namespace zek::test
