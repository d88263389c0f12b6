#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/destination.h"
#include "drawing/page_geometry.h"

namespace zek {

// The page's drawing kept for the files that show it: a PDF, an SVG or a PNG of
// the part of the page inside `box` (points from the lower-left page corner, as the EPS
// file's bounding box): the PDF one page of exactly that size in points, the
// SVG that width and height in pt with a matching viewBox, the PNG (cairo/png_picture.h)
// that size at a given resolution on a transparent background.
//
// The geometry is the PostScript file's: every position becomes whole dots (1/300 inch,
// drawn as 0.24 pt) from the lower-left page corner, rounded as the file rounds them, the
// dots' stroke widths too, and text sizes are the file's font scale. Text is set in the
// free metric twins of the PostScript fonts that Ghostscript uses (Nimbus Sans Bold for
// Helvetica-Bold, from fonts-urw-base35), so its widths are the ones the layout measures
// with: the PDF embeds a subset of the font, the SVG carries the glyphs as outlines.
//
// The PDF and the SVG are written straight from the drawing, with no drawing library.
// The outputs are the files' bytes; writing them is the caller's. A failure (no font,
// no memory) throws FatalError with the reason. Drawings on several threads at once are
// independent and take no lock: the fonts' bytes, outlines and PDF data they share are
// made once a run and read-only afterwards.
class RecordedDrawing final : public DrawingDestination {
 public:
  // What the files say of themselves, for catalogues and screen readers: the SVG's
  // <title> and <desc>, the PDF's Title and Subject. Empty, a file has none.
  struct Description {
    std::string title;
    std::string subject;
  };

  // `canvas` is the part of the page that the files show; an opaque `ground` fills it
  // under the drawing (the PNG's whole picture).
  explicit RecordedDrawing(CanvasBox canvas, Description description = {}, LogoGround ground = {});
  ~RecordedDrawing() override;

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

  // One operation, in points of the box (origin top left, y down).
  struct Operation;
  struct Colour {
    double red = 0, green = 0, blue = 0;
  };

  // The operations as drawn, without the ground.
  const std::vector<Operation>& Operations() const { return operations_; }
  // The operations of a file of the canvas: the ground's, if any, then the drawing's.
  std::vector<Operation> CanvasOperations() const;
  const Description& Described() const { return description_; }
  const LogoGround& Ground() const { return ground_; }
  double Width() const;
  double Height() const;

 private:
  std::pair<double, double> BoxPoint(long long dotsX, long long dotsY) const;
  std::pair<double, double> BoxPoint(PagePoint p) const;

  CanvasBox box_;
  Description description_;
  LogoGround ground_;
  std::vector<Operation> operations_;
  std::vector<std::pair<double, double>> path_;  // the current path, if any
  Colour colour_;
};

}  // namespace zek
