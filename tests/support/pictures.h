#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zek::test {

// A picture as 8-bit RGBA pixels, row by row.
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // The pixel's colour laid over white, as 0xRRGGBB.
  std::uint32_t OverWhite(int x, int y) const;
};

// Any PNG, expanded to 8-bit RGBA; throws when it cannot be read.
RgbaPicture ReadRgbaPng(const std::filesystem::path& path);

// How the ink of a picture (pixels clearly not white, laid over white) matches that of
// a reference of about the same size, compared over their common area. A pixel of ink
// with no ink of the other picture within `reach` pixels is missing (in the reference,
// not the picture) or extra (the other way round); edges, where two renderers shade
// differently, are thereby forgiven. Where both pictures are solid (every pixel within
// `reach` + 1 is ink in both), the colours are compared, each with the nearest colour of
// the picture within `reach`, since the border of two colours may also move.
struct InkMatch {
  long referenceInk = 0, ink = 0;
  long missing = 0, extra = 0;
  long solid = 0;
  int largestColourDifference = 0;  // of any channel, the worst of the solid pixels
  long colourMismatches = 0;        // solid pixels more than 24 apart in a channel
  std::string Describe() const;
};
InkMatch MatchInk(const RgbaPicture& reference, const RgbaPicture& picture, int reach = 1);

// The tolerance of the files drawn from the same drawing (GoogleTest expectations): the PNG
// `picture` has the size of the PNG `reference` within a pixel, and the same ink, all but
// half a percent either way; with `colours`, also the same colours where both are solid.
void ExpectSameInk(const std::filesystem::path& reference, const std::filesystem::path& picture,
                   const std::string& what, bool colours = true);

// The renderers that the files are compared in. Each writes a PNG at `dpi`, gives false
// with the reason when it cannot run (the tool is missing), and throws when the tool runs
// but fails.
bool RenderEpsInGhostscript(const std::filesystem::path& eps, int dpi, const std::filesystem::path& png,
                            std::string& reason);
// The page of a PostScript file (one with showpage) in Ghostscript as a picture of `width`
// x `height` pixels at `dpi`, whose centre is the page point (`centreX`, `centreY`) in
// points from the lower-left page corner.
bool RenderPageInGhostscript(const std::filesystem::path& ps, int dpi, int width, int height, double centreX,
                             double centreY, const std::filesystem::path& png, std::string& reason);
bool RenderPdfInPoppler(const std::filesystem::path& pdf, int dpi, const std::filesystem::path& png,
                        std::string& reason);
bool RenderSvgInRsvg(const std::filesystem::path& svg, int dpi, const std::filesystem::path& png,
                     std::string& reason);
// A private headless Chromium shows the SVG in a page of `width` x `height` CSS pixels,
// the image stretched to fill it, and takes a screenshot; a browser that runs but takes
// none gives false with its output, since that is its own failure to start.
bool RenderSvgInChromium(const std::filesystem::path& svg, int width, int height, const std::filesystem::path& png,
                         std::string& reason);

// Whether a program of that name is on the PATH.
bool HaveTool(const std::string& name);

// Runs a shell command; its exit status, and its standard output and error together.
int RunCommand(const std::string& command, std::string* output = nullptr);

}  // namespace zek::test
