#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/ghostscript.h"
#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

const std::string kEpoch = "SOURCE_DATE_EPOCH=1700000000";
constexpr double kPointsPerCm = 72 / 2.54;

std::string Q(const fs::path& path) { return "'" + path.string() + "'"; }

// Renders one of the run's files with its transparency kept, by the renderer that its
// readers use: the EPS in Ghostscript, the PDF in poppler, the SVG in librsvg, the PNG as
// it is. False when the renderer is missing.
bool RenderKeepingAlpha(const fs::path& file, int dpi, const fs::path& png) {
  const std::string extension = file.extension().string(), r = std::to_string(dpi);
  std::string command;
  if (extension == ".EPS") {
    if (!HaveTool("gs")) return false;
    command = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pngalpha -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -r" +
              r + " -sOutputFile=" + Q(png) + " " + Q(file);
  } else if (extension == ".PDF") {
    if (!HaveTool("pdftocairo")) return false;
    fs::path stem = png;
    stem.replace_extension();
    command = "pdftocairo -png -transp -singlefile -r " + r + " " + Q(file) + " " + Q(stem);
  } else if (extension == ".SVG") {
    if (!HaveTool("rsvg-convert")) return false;
    command = "rsvg-convert --dpi-x=" + r + " --dpi-y=" + r + " -o " + Q(png) + " " + Q(file);
  } else {
    fs::copy_file(file, png, fs::copy_options::overwrite_existing);
    return true;
  }
  std::string output;
  if (RunCommand(command, &output) != 0) throw std::runtime_error(command + ": " + output);
  return true;
}

using Rgb = std::array<int, 3>;

const std::uint8_t* At(const RgbaPicture& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}
bool Inked(const RgbaPicture& p, int x, int y) {
  return x >= 0 && y >= 0 && x < p.width && y < p.height && At(p, x, y)[3] >= 128;
}
// The largest difference of a channel from the nearest of `colours`.
int Distance(const std::uint8_t* pixel, const std::vector<Rgb>& colours) {
  int best = 255;
  for (const Rgb& c : colours)
    best = std::min(best, std::max({std::abs(pixel[0] - c[0]), std::abs(pixel[1] - c[1]), std::abs(pixel[2] - c[2])}));
  return best;
}

// How the ink of `version` stands to that of `colour`, the same file of the colour logo:
// pixels inked in one with no inked pixel of the other within a pixel; and of the
// version's visible pixels, the solid ones and the others not in its colours.
struct VersionMatch {
  long ink = 0, unmatched = 0, solidOff = 0, edgeOff = 0;
};
VersionMatch Compare(const RgbaPicture& colour, const RgbaPicture& version, const std::vector<Rgb>& colours) {
  VersionMatch m;
  const int width = std::min(colour.width, version.width), height = std::min(colour.height, version.height);
  const auto near = [](const RgbaPicture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Inked(p, x + dx, y + dy)) return true;
    return false;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inColour = Inked(colour, x, y), inVersion = Inked(version, x, y);
      m.ink += inColour;
      if ((inColour && !near(version, x, y)) || (inVersion && !near(colour, x, y))) ++m.unmatched;
      const std::uint8_t* pixel = At(version, x, y);
      if (pixel[3] == 0) continue;
      // Renderers keep the colour of a pixel that is barely covered only roughly.
      const int off = Distance(pixel, colours);
      if (pixel[3] >= 250 && off > 8) ++m.solidOff;
      if (pixel[3] < 250 && pixel[3] >= 64 && off > 24) ++m.edgeOff;
    }
  return m;
}

RunResult Make(const fs::path& folder, std::vector<std::string> options) {
  options.insert(options.begin(), "make");
  return RunProgramWith(options, folder, {kEpoch});
}

// Each new version, in each file of the logo that a renderer shows, has the shape of the
// colour logo and only the version's colours, its anti-aliased edge fading in alpha only:
// black alone, white alone, or white with the emblem's green and red. In both languages,
// and for the mark.
TEST(Versions, EachFileHasTheColourLogosShapeInTheVersionsColoursOnly) {
  const Rgb black{0, 0, 0}, white{255, 255, 255}, green{65, 130, 0}, red{130, 0, 0};
  const struct {
    const char* version;
    std::vector<Rgb> colours;
  } versions[] = {{"black", {black}}, {"white", {white}}, {"reversed", {white, green, red}}};
  for (const std::vector<std::string>& logo :
       {std::vector<std::string>{"--language=1", "--radius=2"}, {"--language=2", "--radius=2", "--mark"}}) {
    const std::string shown = logo[0] + (logo.size() > 2 ? " mark" : "");
    SCOPED_TRACE(shown);
    const int dpi = 90;
    const auto made = [&](const std::string& colours, const fs::path& folder) {
      std::vector<std::string> options = logo;
      options.insert(options.end(), {"--colours=" + colours, "--format=eps,pdf,svg,png", "--dpi=" + std::to_string(dpi)});
      const RunResult run = Make(folder, options);
      ASSERT_EQ(run.status, 0) << run.errors;
    };
    TempFolder colourFolder;
    made("colour", colourFolder.Path());
    for (const auto& v : versions) {
      SCOPED_TRACE(v.version);
      TempFolder folder;
      made(v.version, folder.Path());
      for (const char* file : {"ZEK-LOGO.EPS", "ZEK-LOGO.PDF", "ZEK-LOGO.SVG", "ZEK-LOGO.PNG"}) {
        SCOPED_TRACE(file);
        if (!RenderKeepingAlpha(colourFolder / file, dpi, folder / "colour.png")) {
          std::printf("%s is not rendered: its renderer is missing\n", file);
          continue;
        }
        ASSERT_TRUE(RenderKeepingAlpha(folder / file, dpi, folder / "version.png"));
        const RgbaPicture colour = ReadRgbaPng(folder / "colour.png"), version = ReadRgbaPng(folder / "version.png");
        EXPECT_EQ(version.width, colour.width);
        EXPECT_EQ(version.height, colour.height);
        const VersionMatch m = Compare(colour, version, v.colours);
        EXPECT_GT(m.ink, 2000);
        EXPECT_LT(m.unmatched, m.ink / 200) << "of " << m.ink << " inked pixels";
        EXPECT_EQ(m.solidOff, 0);
        EXPECT_LT(m.edgeOff, m.ink / 200) << "of " << m.ink << " inked pixels";
      }
    }
  }
}

// The print file carries ink on the plates of the version alone: black on the black plate,
// white on a White plate (ink for dark stock) and nothing on the process plates, the
// reversed logo the White plate and the emblem's process inks; the colour logo no White.
TEST(Versions, PrintFilesInkOnlyTheVersionsPlates) {
  if (!HaveTool("gs") || !HaveTool("python3")) GTEST_SKIP() << "Ghostscript or Python is not installed";
  const struct {
    const char* version;
    std::vector<std::string> inked, blank;
  } cases[] = {
      {"black", {"Black"}, {"Cyan", "Magenta", "Yellow"}},
      {"white", {"White"}, {"Cyan", "Magenta", "Yellow", "Black"}},
      {"reversed", {"White", "Cyan", "Magenta", "Yellow"}, {}},
      {"colour", {"Black", "Cyan", "Magenta", "Yellow"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    TempFolder folder;
    const RunResult run = Make(folder.Path(), {std::string("--colours=") + c.version, "--radius=2", "--format=pdfx"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string output;
    ASSERT_EQ(RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffsep -sCompression=none -r72 -o " +
                             Q(folder / "plates.tif") + " " + Q(folder / "ZEK-LOGO-CMYK.PDF"),
                         &output),
              0)
        << output;
    std::string plates;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path().filename().string().starts_with("plates(")) plates += " " + Q(entry.path());
    ASSERT_EQ(RunCommand("python3 " + Q(fs::path(ZEK_SOURCE_DIR) / "tests/e2e/lib/plate_ink.py") + plates, &output), 0)
        << output;
    const auto ink = [&output](const std::string& plate) {
      const size_t at = output.find("plates(" + plate + ").tif");
      if (at == std::string::npos) return -1L;
      const size_t line = output.rfind('\n', at);
      return std::stol(output.substr(line == std::string::npos ? 0 : line + 1));
    };
    for (const std::string& plate : c.inked) EXPECT_GT(ink(plate), 100) << plate << ":\n" << output;
    for (const std::string& plate : c.blank) EXPECT_EQ(ink(plate), 0) << plate << ":\n" << output;
    if (std::string(c.version) == "black" || std::string(c.version) == "colour") {
      EXPECT_EQ(ink("White"), -1) << "no White plate:\n" << output;
    }
  }
}

// The ink's box of a picture: left, top, right, bottom (exclusive), or all 0 without ink.
std::array<int, 4> InkBox(const RgbaPicture& p) {
  std::array<int, 4> box{p.width, p.height, 0, 0};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Inked(p, x, y)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
  return box[2] == 0 ? std::array<int, 4>{0, 0, 0, 0} : box;
}

// The mark is the logo's monogram and emblem: drawn on the logo's page, it has the logo's
// ink inside the wording's circle and none where the wording and the dots stand; its own
// files are square, fitted to it with the margin on its wider side, and centred on it.
TEST(Versions, TheMarkIsTheLogoWithoutTheWording) {
  if (!HaveTool("gs")) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const double radius = 4, x = 9, y = 12;
  const int dpi = 100;
  const std::vector<std::string> at = {"--radius=4", "--x=9", "--y=12", "--dpi=100", "--format=ps,png"};
  TempFolder logo, mark;
  ASSERT_EQ(Make(logo.Path(), at).status, 0);
  std::vector<std::string> markOptions = at;
  markOptions.push_back("--mark");
  const RunResult run = Make(mark.Path(), markOptions);
  ASSERT_EQ(run.status, 0) << run.errors;

  const int pixels = static_cast<int>(std::lround((2 * radius + 0.2) * kPointsPerCm * dpi / 72));
  std::string reason;
  for (const TempFolder* folder : {&logo, &mark})
    ASSERT_TRUE(RenderPageInGhostscript(*folder / "ZEK-LOGO.PS", dpi, pixels, pixels, x * kPointsPerCm,
                                        (29 - y) * kPointsPerCm, *folder / "page.png", reason))
        << reason;
  const RgbaPicture whole = ReadRgbaPng(logo / "page.png"), alone = ReadRgbaPng(mark / "page.png");
  const auto ink = [](const RgbaPicture& p, int px, int py) { return (p.OverWhite(px, py) & 0xFFFFFF) != 0xFFFFFF; };
  // The emblem reaches 0.78 radii out from the centre, the wording's band begins at 0.87.
  const double inner = 0.81 * radius * kPointsPerCm * dpi / 72, outer = 0.84 * radius * kPointsPerCm * dpi / 72;
  long inside = 0, differing = 0, wording = 0, markOutside = 0;
  for (int py = 0; py < pixels; ++py)
    for (int px = 0; px < pixels; ++px) {
      const double d = std::hypot(px + 0.5 - pixels / 2.0, py + 0.5 - pixels / 2.0);
      if (d < inner) {
        inside += ink(whole, px, py);
        differing += ink(whole, px, py) != ink(alone, px, py);
      } else if (d > outer) {
        wording += ink(whole, px, py);
        markOutside += ink(alone, px, py);
      }
    }
  EXPECT_GT(inside, 5000);
  EXPECT_EQ(differing, 0) << "of " << inside;
  EXPECT_GT(wording, 3000);
  EXPECT_EQ(markOutside, 0);

  const RgbaPicture png = ReadRgbaPng(mark / "ZEK-LOGO.PNG");
  EXPECT_EQ(png.width, png.height);
  EXPECT_LT(png.width, pixels * 3 / 4) << "fitted to the mark, not the logo";
  const std::array<int, 4> box = InkBox(png);
  const int margin = static_cast<int>(std::lround(0.1 * kPointsPerCm * dpi / 72));
  const int left = box[0], top = box[1], right = png.width - box[2], bottom = png.height - box[3];
  EXPECT_LE(std::abs(left - right), 1);
  EXPECT_LE(std::abs(top - bottom), 1);
  EXPECT_LE(std::abs(std::min(left, top) - margin), 1) << "the wider side keeps the margin";
}

// The mark's EPS box is square in whole points at any radius and centre, and holds what
// Ghostscript draws of it within its margin.
TEST(Versions, TheMarksEpsBoxIsSquareAndHoldsTheMark) {
  if (!HaveTool("gs")) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  for (const auto& [radius, x, y] : {std::tuple{"0.1", "0.1", "0.1"}, std::tuple{"0.37", "4.2", "17.71"},
                                     std::tuple{"2.5", "10.5", "14.5"}, std::tuple{"10", "10", "19"}}) {
    SCOPED_TRACE(radius);
    TempFolder folder;
    const RunResult run = Make(folder.Path(), {"--mark", "--format=eps", std::string("--radius=") + radius,
                                               std::string("--x=") + x, std::string("--y=") + y});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string eps = ReadFile(folder / "ZEK-LOGO.EPS");
    long long box[4] = {};
    ASSERT_EQ(std::sscanf(eps.c_str() + eps.find("%%BoundingBox:"), "%%%%BoundingBox: %lld %lld %lld %lld", &box[0],
                          &box[1], &box[2], &box[3]),
              4);
    EXPECT_EQ(box[2] - box[0], box[3] - box[1]);
    const GhostscriptResult drawn = RunGhostscriptBbox(folder / "ZEK-LOGO.EPS");
    EXPECT_EQ(drawn.errors, "");
    ASSERT_TRUE(drawn.boxFound);
    for (int i = 0; i < 2; ++i) {
      EXPECT_GE(drawn.box[i], box[i]) << i;
      EXPECT_LE(drawn.box[i + 2], box[i + 2]) << i;
    }
    // The wider side keeps the margin of 1 mm, within the rounding to whole points.
    const double margin = std::min({drawn.box[0] - box[0], drawn.box[1] - box[1], box[2] - drawn.box[2],
                                    box[3] - drawn.box[3]});
    EXPECT_NEAR(margin, 0.1 * kPointsPerCm, 1.5);
  }
}

// At any radius and resolution the PNG is square, its side the diameter and the margins
// at that resolution, and the SVG and PDF are the same square in points.
TEST(Versions, CanvasesAreSquareAtEveryRadiusAndResolution) {
  const struct {
    double radius;
    int dpi;
  } cases[] = {{0.1, 10}, {0.1, 2400}, {1.17, 48}, {3.33, 71}, {5, 300}, {9.9, 150}, {10, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.radius) + " cm at " + std::to_string(c.dpi));
    TempFolder folder;
    std::ostringstream radius;
    radius << c.radius;
    const RunResult run =
        Make(folder.Path(), {"--radius=" + radius.str(), "--dpi=" + std::to_string(c.dpi), "--format=svg,png,pdf"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const double side = (2 * c.radius + 0.2) * kPointsPerCm;
    const RgbaPicture png = ReadRgbaPng(folder / "ZEK-LOGO.PNG");
    EXPECT_EQ(png.width, std::lround(side * c.dpi / 72));
    EXPECT_EQ(png.height, png.width);
    const std::string svg = ReadFile(folder / "ZEK-LOGO.SVG");
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(svg.c_str() + svg.find(" width=\""), " width=\"%lfpt\" height=\"%lfpt\"", &width, &height), 2);
    EXPECT_NEAR(width, side, 0.0011);
    EXPECT_EQ(width, height);
    if (HaveTool("pdfinfo")) {
      std::string info;
      ASSERT_EQ(RunCommand("pdfinfo " + Q(folder / "ZEK-LOGO.PDF"), &info), 0);
      double pageWidth = 0, pageHeight = 0;
      ASSERT_EQ(std::sscanf(info.c_str() + info.find("Page size:"), "Page size: %lf x %lf", &pageWidth, &pageHeight), 2);
      EXPECT_NEAR(pageWidth, side, 0.002);
      EXPECT_EQ(pageWidth, pageHeight);
    }
  }
}

// The PNG's resolution as its pHYs chunk gives it, in pixels per metre; 0 without one.
long PixelsPerMetre(const fs::path& png) {
  const std::string bytes = ReadFile(png);
  const size_t at = bytes.find("pHYs");
  if (at == std::string::npos) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + 4 + i]); };
  return (static_cast<long>(byte(0)) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// --pixels gives the PNG that size, the logo centred and as large as fits inside its
// margin, and a resolution that keeps its size in cm; --background fills the ground of
// the PNG, the SVG and the PDF, under a logo of the same shape.
TEST(Versions, PixelsAndBackground) {
  const double side = (2 * 5 + 0.2) * kPointsPerCm;  // the default radius
  const struct {
    const char* pixels;
    int width, height;
  } cases[] = {{"1200x630", 1200, 630}, {"1500x500", 1500, 500}, {"500x1500", 500, 1500}, {"64", 64, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    TempFolder folder;
    const RunResult run = Make(folder.Path(), {std::string("--pixels=") + c.pixels, "--format=png"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const RgbaPicture png = ReadRgbaPng(folder / "ZEK-LOGO.PNG");
    ASSERT_EQ(png.width, c.width);
    ASSERT_EQ(png.height, c.height);
    const int shorter = std::min(c.width, c.height);
    const double perPoint = shorter / side;
    EXPECT_NEAR(PixelsPerMetre(folder / "ZEK-LOGO.PNG"), perPoint * 72 / 0.0254, 1);
    // The circle's ink reaches to its margin of 1 mm on the shorter side, centred.
    const std::array<int, 4> box = InkBox(png);
    const double margin = 0.1 * kPointsPerCm * perPoint;
    EXPECT_NEAR(box[0], c.width - box[2], 2.5);
    EXPECT_NEAR(box[1], c.height - box[3], 2.5);
    EXPECT_NEAR(std::min(box[0], box[1]), margin, shorter / 50.0 + 1);
  }

  TempFolder folder;
  const RunResult run =
      Make(folder.Path(), {"--background=#1A2B3c", "--colours=reversed", "--format=png,svg,pdf", "--dpi=40"});
  ASSERT_EQ(run.status, 0) << run.errors;
  TempFolder transparent;
  ASSERT_EQ(Make(transparent.Path(), {"--colours=reversed", "--format=png", "--dpi=40"}).status, 0);
  for (const char* file : {"ZEK-LOGO.PNG", "ZEK-LOGO.SVG", "ZEK-LOGO.PDF"}) {
    SCOPED_TRACE(file);
    if (!RenderKeepingAlpha(folder / file, 40, folder / "shown.png")) continue;
    const RgbaPicture shown = ReadRgbaPng(folder / "shown.png");
    // The corners; a renderer may leave the last part of a pixel of the page's fractional
    // size clear.
    for (const auto& [x, y] : {std::pair{0, 0}, {shown.width - 2, 0}, {0, shown.height - 2}}) {
      const std::uint8_t* p = At(shown, x, y);
      EXPECT_EQ((p[0] << 16) | (p[1] << 8) | p[2], 0x1a2b3c) << x << "," << y;
      EXPECT_EQ(p[3], 255);
    }
    if (std::string(file) != "ZEK-LOGO.PNG") continue;
    // The letters stand white on the ground where the transparent PNG has them.
    const RgbaPicture clear = ReadRgbaPng(transparent / "ZEK-LOGO.PNG");
    long letters = 0, shownWhite = 0;
    for (int y = 0; y < std::min(clear.height, shown.height); ++y)
      for (int x = 0; x < std::min(clear.width, shown.width); ++x) {
        const std::uint8_t* p = At(clear, x, y);
        if (p[3] != 255 || p[0] != 255) continue;
        ++letters;
        shownWhite += At(shown, x, y)[0] == 255 && At(shown, x, y)[2] == 255;
      }
    EXPECT_GT(letters, 500);
    EXPECT_GT(shownWhite, letters * 98 / 100) << "of " << letters;
  }
}

// The icon holds the mark at 16, 32, 48 and 256 pixels as PNG entries, which Pillow reads
// as such, each the PNG of the mark at that size; the version and the ground go with it.
TEST(Versions, TheIconHoldsTheMarkAtFourSizes) {
  // Debian's Python has Pillow (python3-pil); a Python of the user's own may not.
  std::string python;
  for (const char* candidate : {"python3", "/usr/bin/python3"})
    if (RunCommand(std::string(candidate) + " -c 'import PIL'") == 0) {
      python = candidate;
      break;
    }
  TempFolder folder;
  const RunResult run =
      Make(folder.Path(), {"--format=ico,eps", "--colours=black", "--background=white", "--name=favicon"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "favicon.EPS\nfavicon.ICO\n");
  const std::string icon = ReadFile(folder / "favicon.ICO");
  if (python.empty()) GTEST_SKIP() << "Pillow (python3-pil) is not installed";
  std::string output;
  ASSERT_EQ(RunCommand(python + " -c '\n"
                                "import sys\n"
                                "from PIL import Image\n"
                                "icon = Image.open(sys.argv[1])\n"
                                "print(icon.format, sorted(icon.ico.sizes()))\n"
                                "for size in sorted(icon.ico.sizes()):\n"
                                "    picture = icon.ico.getimage(size)\n"
                                "    picture.save(\"%s/%d.png\" % (sys.argv[2], size[0]))\n"
                                "' " +
                           Q(folder / "favicon.ICO") + " " + Q(folder.Path()),
                       &output),
            0)
      << output;
  EXPECT_EQ(output, "ICO [(16, 16), (32, 32), (48, 48), (256, 256)]\n");
  for (const int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    TempFolder alone;
    ASSERT_EQ(Make(alone.Path(), {"--format=png", "--colours=black", "--background=white", "--mark",
                                  "--pixels=" + std::to_string(size)})
                  .status,
              0);
    const std::string png = ReadFile(alone / "ZEK-LOGO.PNG");
    EXPECT_NE(icon.find(png), std::string::npos) << "the mark's PNG of that size is an entry";
    const RgbaPicture read = ReadRgbaPng(folder / (std::to_string(size) + ".png")), made = ReadRgbaPng(alone / "ZEK-LOGO.PNG");
    EXPECT_EQ(read.width, size);
    EXPECT_EQ(read.rgba, made.rgba);
  }
}

// A bad value of a new option is one line of reason and status 2, and no file is touched.
TEST(Versions, BadValuesAreRefusedBeforeAnyFile) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--colours=grey"}, "--colours takes bw, colour, black, white or reversed, not \"grey\""},
      {{"--pixels=15"}, "--pixels takes N or WxH pixels, each from 16 to 8192, not \"15\""},
      {{"--pixels=100x9000"}, "--pixels takes N or WxH pixels"},
      {{"--pixels=64", "--dpi=72"}, "--pixels and --dpi exclude each other"},
      {{"--background=#12345"},
       "--background takes transparent, a colour's name (white, black, navy ...), #RGB or #RRGGBB, not \"#12345\""},
      {{"--background=black"}, "the colour logo does not show on a black ground"},
      {{"--background=#000", "--colours=bw"}, "the bw logo does not show on a black ground"},
      {{"--colours=white", "--background=White"}, "the white logo does not show on a white ground"},
      {{"--colours=white", "--background=white"}, "the white logo does not show on a white ground"},
      {{"--colours=reversed", "--background=#FFFFFF"}, "the reversed logo does not show on a white ground"},
      {{"--background=#000000"}, "the colour logo does not show on a black ground"},
      {{"--name=logos/zek"}, "--name takes a name of files, not \"logos/zek\""},
      {{"--name=.zek"}, "may not begin with \".\""},
      {{"--name=" + std::string(250, 'n')}, "no folder takes it"},
      {{"--mark=maybe"}, "--mark takes yes or no (or 1 or 0, true or false, on or off), not \"maybe\""},
      {{"--spot="}, "--spot needs a value"},
      {{"--format=ico,icon"}, "--format takes ps, eps, pdf, svg, png, pdfx and ico, not \"icon\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    TempFolder folder;
    const RunResult run = Make(folder.Path(), c.args);
    ExpectCommandLineFault(run, "zek-logo make --help");
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_empty(folder.Path()));
  }
}

// The PostScript page is printed on white paper, where the white logo's page prints blank
// and the reversed logo's shows its emblem alone: the run says so and goes on; the files
// that are placed on a ground of their own say nothing.
TEST(Versions, WhiteLogoOnThePostScriptPageIsTold) {
  const std::string blank = "zek-logo: ZEK-LOGO.PS prints blank on white paper: the white logo is for dark grounds\n";
  const struct {
    std::vector<std::string> args;
    std::string told;
  } cases[] = {
      {{"--colours=white"}, blank},
      {{"--colours=WHITE", "--format=ps", "--mark"}, blank},
      {{"--colours=white", "--name=ON-DARK", "--format=ps"},
       "zek-logo: ON-DARK.PS prints blank on white paper: the white logo is for dark grounds\n"},
      {{"--colours=reversed", "--format=ps"},
       "zek-logo: ZEK-LOGO.PS shows only the emblem on white paper: the reversed logo is for dark grounds\n"},
      {{"--colours=white", "--format=eps,svg,pdfx"}, ""},
      {{"--colours=white", "--no-files"}, ""},
      {{"--colours=black", "--format=ps"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    TempFolder folder;
    const RunResult run = Make(folder.Path(), c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, c.told);
  }
}

// The size warnings hold for every version, and for the mark measure the monogram.
TEST(Versions, SizeWarningsOfEveryVersionAndTheMark) {
  for (const char* version : {"black", "white", "reversed"}) {
    TempFolder folder;
    const RunResult run = Make(folder.Path(), {std::string("--colours=") + version, "--radius=0.5"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("the wording's capitals are 0.6 mm tall"), std::string::npos) << version;
  }
  TempFolder folder;
  const RunResult mark = Make(folder.Path(), {"--mark", "--radius=0.3", "--format=eps,pdfx"});
  EXPECT_EQ(mark.status, 0);
  EXPECT_EQ(mark.errors,
            "zek-logo: the monogram's capitals are 1.0 mm tall; print shops ask for 1.5 mm, from radius 0.5 cm\n"
            "zek-logo: the monogram's thinnest strokes are 0.19 mm wide; print shops ask for 0.25 mm, from radius "
            "0.4 cm\n");
  TempFolder large;
  EXPECT_EQ(Make(large.Path(), {"--mark", "--radius=0.5"}).errors, "");
}

}  // namespace
}  // namespace zek::test
