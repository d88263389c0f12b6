/*
 * Turns EPS, PostScript, PDF and SVG files into PNGs with outside programs and compares two PNGs
 * by where their ink lies and what colour it has. A render function writes the PNG; ExpectSameInk
 * then reads two of them, lays them over white, marks their ink and lets MatchInk count the
 * differences, which it holds against fixed shares. A missing program makes a render function
 * return false with a reason, so that a test can skip, while a failing one throws; Chromium's
 * failures also return false.
 */
#include "tests/support/pictures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zek::test {

namespace fs = std::filesystem;

// Gives the pixel as 0xRRGGBB after laying it over white. Adding 127 before the division rounds to
// the nearest value: black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127. The place is not
// checked, so x and y must lie inside the picture.
std::uint32_t RgbaPicture::OverWhite(int x, int y) const {
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  std::uint32_t colour = 0;
  for (int c = 0; c < 3; ++c) colour = colour << 8 | static_cast<std::uint32_t>((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
  return colour;
}

// Reads a PNG of any colour type into rows of four bytes per pixel, and throws if the file cannot
// be opened or read.
RgbaPicture ReadRgbaPng(const fs::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  RgbaPicture picture;
  // libpng reports an error by jumping back to this point, so it must be set before the reading
  // starts. Its structures are freed here and the error goes on as an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("cannot read " + path.string());
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // These steps bring palettes, greys and 16-bit channels to 8-bit RGB. Opaque alpha is added
  // where the file has none, so OverWhite can count on four bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // The conversions take effect in the row layout with this call, so it has to follow them and
  // come before the rows are read.
  png_read_update_info(png, info);
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y)
    png_read_row(png, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

namespace {

// Clearly not white: some channel at least a quarter of the way to black.
bool IsInk(std::uint32_t colour) {
  // The limit is 192 of 255 in one channel: 0xC0C0C0 is no ink, 0xBFFFFF is, and so is pure
  // yellow, whose blue is 0.
  return ((colour >> 16) & 0xFF) < 192 || ((colour >> 8) & 0xFF) < 192 || (colour & 0xFF) < 192;
}

struct InkMap {
  int width, height;
  std::vector<bool> ink;
  // A place outside the map has no ink, so the two searches below may run over the edge.
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
  // Looks at a square around the pixel, 3 by 3 for a reach of 1, and so forgives edges that lie
  // slightly apart.
  bool Near(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (At(x + dx, y + dy)) return true;
    return false;
  }
  // Demands ink in the whole square. Near the map's edge it is false, because places outside have
  // none.
  bool Solid(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (!At(x + dx, y + dy)) return false;
    return true;
  }
};

// Takes the picture's top left part; width and height must not exceed the picture's own.
InkMap InkOf(const RgbaPicture& picture, int width, int height) {
  InkMap map{width, height, std::vector<bool>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) map.ink[y * width + x] = IsInk(picture.OverWhite(x, y));
  return map;
}

}  // namespace

// Counts ink of each picture that has no counterpart within reach in the other, and compares
// colours well inside the ink of both. Pictures of different sizes are compared over their common
// part from the top left corner.
InkMatch MatchInk(const RgbaPicture& reference, const RgbaPicture& picture, int reach) {
  const int width = std::min(reference.width, picture.width);
  const int height = std::min(reference.height, picture.height);
  const InkMap a = InkOf(reference, width, height), b = InkOf(picture, width, height);
  InkMatch match;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (a.At(x, y)) {
        ++match.referenceInk;
        if (!b.Near(x, y, reach)) ++match.missing;
      }
      if (b.At(x, y)) {
        ++match.ink;
        if (!a.Near(x, y, reach)) ++match.extra;
      }
      // The extra pixel keeps the smoothed edges out of the colour check. It also ensures that the
      // search within reach below stays inside both pictures, which OverWhite needs.
      if (a.Solid(x, y, reach + 1) && b.Solid(x, y, reach + 1)) {
        ++match.solid;
        // Where two colours meet, the border may lie a pixel apart: the nearest colour
        // within reach counts.
        const std::uint32_t p = reference.OverWhite(x, y);
        int nearest = 255;
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) {
            const std::uint32_t q = picture.OverWhite(x + dx, y + dy);
            // The difference of two colours is that of their worst channel: 0x102030 against
            // 0x10263C differs by 0, 6 and 12, which makes 12.
            int d = 0;
            for (int shift = 0; shift <= 16; shift += 8)
              d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
            nearest = std::min(nearest, d);
          }
        match.largestColourDifference = std::max(match.largestColourDifference, nearest);
        if (nearest > 24) ++match.colourMismatches;
      }
    }
  }
  return match;
}

void ExpectSameInk(const std::filesystem::path& reference, const std::filesystem::path& picture,
                   const std::string& what, bool colours) {
  const RgbaPicture a = ReadRgbaPng(reference), b = ReadRgbaPng(picture);
  // Renderers may round a size in pixels differently, so one pixel either way is allowed.
  EXPECT_LE(std::abs(a.width - b.width), 1) << what;
  EXPECT_LE(std::abs(a.height - b.height), 1) << what;
  const InkMatch match = MatchInk(a, b);
  SCOPED_TRACE(what + ": " + match.Describe());
  // Two blank pictures would match perfectly, so at least a twentieth of the area must be ink. The
  // limits below are shares of that ink: of 100000 pixels, fewer than 500 may be missing and fewer
  // than 500 extra.
  EXPECT_GT(match.referenceInk, a.width * a.height / 20);
  EXPECT_LT(match.missing, match.referenceInk / 200);
  EXPECT_LT(match.extra, match.referenceInk / 200);
  // The colour check looks at solid pixels alone, so there must be enough of them for it to mean
  // something.
  EXPECT_GT(match.solid, match.referenceInk / 4);
  if (colours) {
    EXPECT_LE(match.colourMismatches, match.solid / 1000);
  }
}

std::string InkMatch::Describe() const {
  std::ostringstream out;
  out << "reference ink " << referenceInk << " px, ink " << ink << " px, missing " << missing << ", extra " << extra
      << ", solid " << solid << ", of them " << colourMismatches << " in another colour (largest difference "
      << largestColourDifference << ")";
  return out.str();
}

// Runs a shell command and returns its exit status, 128 plus the signal's number if a signal ended
// it, or -1 if it could not be started. The redirection is put at the end, so in a list of
// commands it covers the last one only.
int RunCommand(const std::string& command, std::string* output) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  // Reading to the end before pclose keeps a command with much output from blocking on a full
  // pipe.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool HaveTool(const std::string& name) { return RunCommand("command -v " + name) == 0; }

namespace {

// Single quotes keep the shell from splitting or expanding the path, which must itself contain
// none.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool Have(const char* tool, std::string& reason) {
  if (HaveTool(tool)) return true;
  reason = std::string(tool) + " is not installed";
  return false;
}

void Run(const std::string& command, const fs::path& png) {
  std::string output;
  // A program may report success and still write nothing, so the file is looked for too.
  if (RunCommand(command, &output) != 0 || !fs::exists(png))
    throw std::runtime_error("failed: " + command + "\n" + output);
}

}  // namespace

bool RenderEpsInGhostscript(const fs::path& eps, int dpi, const fs::path& png, std::string& reason) {
  if (!Have("gs", reason)) return false;
  // EPSCrop makes the picture as large as the file's bounding box instead of a whole page.
  Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -r" +
          std::to_string(dpi) + " -sOutputFile=" + Quoted(png) + " " + Quoted(eps),
      png);
  return true;
}

bool RenderPageInGhostscript(const fs::path& ps, int dpi, int width, int height, double centreX, double centreY,
                             const fs::path& png, std::string& reason) {
  if (!Have("gs", reason)) return false;
  char install[128];
  // Moves the point (centreX, centreY), given in points, to the middle of the picture. Half the
  // width in points is width * 72 / dpi / 2: 600 pixels at 150 dpi give 144.
  std::snprintf(install, sizeof install, "<</Install {%.4f %.4f translate}>> setpagedevice",
                width * 36.0 / dpi - centreX, height * 36.0 / dpi - centreY);
  // FIXEDMEDIA keeps the size set with -g when the file asks for a page size of its own. The -c
  // code has to come before the file to act on its page.
  Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -dFIXEDMEDIA -r" +
          std::to_string(dpi) + " -g" + std::to_string(width) + "x" + std::to_string(height) +
          " -sOutputFile=" + Quoted(png) + " -c '" + install + "' -f " + Quoted(ps),
      png);
  return true;
}

bool RenderPdfInPoppler(const fs::path& pdf, int dpi, const fs::path& png, std::string& reason) {
  if (!Have("pdftoppm", reason)) return false;
  fs::path stem = png;
  // With -singlefile pdftoppm adds ".png" to the name it is given, so it gets the path without the
  // extension, and png must end in ".png".
  stem.replace_extension();
  Run("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " " + Quoted(pdf) + " " + Quoted(stem), png);
  return true;
}

bool RenderSvgInRsvg(const fs::path& svg, int dpi, const fs::path& png, std::string& reason) {
  if (!Have("rsvg-convert", reason)) return false;
  Run("rsvg-convert --dpi-x=" + std::to_string(dpi) + " --dpi-y=" + std::to_string(dpi) + " -o " + Quoted(png) +
          " " + Quoted(svg),
      png);
  return true;
}

bool RenderSvgInChromium(const fs::path& svg, int width, int height, const fs::path& png, std::string& reason) {
  if (!Have("chromium", reason)) return false;
  const fs::path folder = png.parent_path();
  const fs::path page = folder / "chromium-page.html";
  // The stream is a temporary, closed at the end of this statement, so the page is complete on
  // disk before the browser opens it.
  std::ofstream(page) << "<!DOCTYPE html><html><body style=\"margin:0;background:white\"><img src=\"file://"
                      << fs::absolute(svg).string() << "\" style=\"display:block;width:" << width
                      << "px;height:" << height << "px\"></body></html>\n";
  // A private browser with a profile of its own, which ends when the screenshot is taken;
  // timeout stops it by its process id should it hang. Without its sandbox it would not
  // start as root, and only then is the sandbox left off.
  const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
  // After 60 seconds timeout asks the browser to end, and 5 seconds later kills it. The window has
  // the picture's size at a scale of 1, so one CSS pixel becomes one pixel of the screenshot.
  const std::string command =
      "timeout -k 5 60 chromium --headless --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync --hide-scrollbars "
      "--force-device-scale-factor=1 --user-data-dir=" +
      Quoted(folder / "chromium-profile") + sandbox + " --window-size=" + std::to_string(width) + "," +
      std::to_string(height) + " --screenshot=" + Quoted(png) + " " + Quoted("file://" + fs::absolute(page).string());
  // A browser that cannot start here (no sandbox for it, say) is not the SVG's fault.
  std::string output;
  if (RunCommand(command, &output) != 0 || !fs::exists(png)) {
    reason = "Chromium took no screenshot: " + output.substr(0, 300);
    return false;
  }
  return true;
}

}  // namespace zek::test
