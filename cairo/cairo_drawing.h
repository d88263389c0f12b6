#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/destination.h"
#include "base/rgba_image.h"
#include "drawing/page_geometry.h"

namespace zek {

// The page's drawing kept for the files that show it: a PDF, an SVG or a PNG of
// the part of the page inside `box` (points from the lower-left page corner, as the EPS
// file's bounding box): the PDF one page of exactly that size in points, the
// SVG that width and height in pt with a matching viewBox, the PNG that size at a given
// resolution on a transparent background.
//
// The geometry is the PostScript file's: every position becomes whole dots (1/300 inch,
// drawn as 0.24 pt) from the lower-left page corner, rounded as the file rounds them, the
// dots' stroke widths too, and text sizes are the file's font scale. Text is set in the
// free metric twins of the PostScript fonts that Ghostscript uses (Nimbus Sans Bold for
// Helvetica-Bold, from fonts-urw-base35), so its widths are the ones the layout measures
// with: the PDF embeds a subset of the font, the SVG carries the glyphs as outlines.
//
// The PDF and the SVG are written straight from the drawing, the PNG is drawn by cairo.
// The outputs are the files' bytes; writing them is the caller's. A failure (no font,
// no memory, a size cairo cannot make) throws FatalError with the reason. Drawings on
// several threads at once are independent and take no lock: the fonts' bytes, outlines
// and PDF data they share are made once a run and read-only afterwards.
class CairoDrawing final : public DrawingDestination {
 public:
  // What the files say of themselves, for catalogues and screen readers: the SVG's
  // <title> and <desc>, the PDF's Title and Subject. Empty, a file has none.
  struct Description {
    std::string title;
    std::string subject;
  };

  // `canvas` is the part of the page that the files show; an opaque `ground` fills it
  // under the drawing (the PNG's whole picture).
  explicit CairoDrawing(CanvasBox canvas, Description description = {}, LogoGround ground = {});
  ~CairoDrawing() override;

  void SetGrey(float level) override;
  void SetRgbColour(float red, float green, float blue) override;
  void BeginPath(PagePoint start) override;
  void LineTo(PagePoint to, float width, LineCap cap) override;
  void FillPath(const PathFill& fill) override;
  void FillPathGrey(float level, const PathFill& fill) override;
  void Dot(PagePoint centre, float size, float previewRadius) override;
  void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
            Font font) override;

  // `creationDate` is the PDF's date in ISO 8601 ("1970-01-01T00:00:00Z"); without
  // one, the file is dated now.
  std::string Pdf(const std::string& creationDate = {}) const;
  std::string Svg() const;
  // The PNG of `picture`: its pixels, their scale, the canvas's centre in its centre.
  std::string Png(const PictureSize& picture) const;
  // The same bytes, handed to `write` piece by piece as they are made (on the calling
  // thread, while other threads draw and compress), so that the file is never held whole.
  // False when `write` stopped it by giving false.
  [[nodiscard]] bool StreamPng(const PictureSize& picture, const std::function<bool(std::string_view)>& write) const;
  // `dpi` pixels per inch: PictureAt(dpi).
  std::string Png(int dpi) const { return Png(PictureAt(dpi)); }
  [[nodiscard]] bool StreamPng(int dpi, const std::function<bool(std::string_view)>& write) const {
    return StreamPng(PictureAt(dpi), write);
  }

  // The same picture as the PNG, as its pixels.
  RgbaImage Pixels(const PictureSize& picture) const;
  RgbaImage Pixels(int dpi) const { return Pixels(PictureAt(dpi)); }

  // The picture of the canvas at `dpi` pixels per inch: its size in inches times `dpi`,
  // rounded each way.
  PictureSize PictureAt(int dpi) const;
  struct PixelSize {
    int width = 0, height = 0;
  };
  PixelSize PngSize(int dpi) const;

  // One operation, in points of the box (origin top left, y down).
  struct Operation;
  // The drawing as outlines at one resolution, for the PNG.
  struct Outlines;
  struct Colour {
    double red = 0, green = 0, blue = 0;
  };

 private:
  // The drawing as the picture's outlines, ready to be drawn in bands, by several threads
  // at once.
  Outlines Outline(const PictureSize& picture) const;
  // The operations of a file of the canvas: the ground's, if any, then the drawing's.
  std::vector<Operation> CanvasOperations() const;
  std::pair<double, double> BoxPoint(long long dotsX, long long dotsY) const;
  std::pair<double, double> BoxPoint(PagePoint p) const;
  double Width() const;
  double Height() const;

  CanvasBox box_;
  Description description_;
  LogoGround ground_;
  std::vector<Operation> operations_;
  std::vector<std::pair<double, double>> path_;  // the current path, if any
  Colour colour_;
};

}  // namespace zek
