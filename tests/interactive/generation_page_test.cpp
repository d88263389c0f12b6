// The whole logo drawn in-process: the PostScript it writes, element by element, for both
// colour schemes and both languages; the preview on the screen; and the file run through
// Ghostscript. The wording lines come from the text layout, which has tests of its own,
// so nothing here looks at text lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interactive/generation_page.h"
#include "interactive/title_graphics.h"
#include "base/number_format.h"
#include "base/palette.h"
#include "canvas/preview_screen.h"
#include "console/headless_backend.h"
#include "logo/composition.h"
#include "logo/eps_box.h"
#include "logo/outline_tables.h"
#include "logo/page_frame.h"
#include "postscript/postscript_writer.h"
#include "tests/support/ghostscript.h"
#include "tests/support/run_program.h"

namespace zek {
namespace {

using Lines = std::vector<std::string>;

struct LogoCase {
  std::string language;  // "1" or "2"
  float scheme;
  float R, cx, cy;  // cy from the bottom edge
};

std::string Describe(const LogoCase& c) {
  std::ostringstream out;
  out << "language " << c.language << ", scheme " << c.scheme << ", R " << c.R << " at (" << c.cx << ", " << c.cy
      << ")";
  return out.str();
}

void SetOptions(LogoOptions& o, const LogoCase& c) {
  o.Language = c.language == "1" ? LogoLanguage::English : LogoLanguage::Local;
  o.UpperWording = c.language == "1" ? "KORVALD UNIVERSITY" : "K O R V A L D S";
  o.LowerWording = c.language == "1" ? "OF FELLAND SCIENCES" : "F E L L A N D S U N I V E R S I T E T";
  o.WordingSizeFactor = 0.1666667f;
  o.ColourScheme = c.scheme == 2 ? LogoColours::Colours : LogoColours::BlackWhite;
  o.Radius = c.R;
  o.CentreX = c.cx;
  o.CentreY = c.cy;
}

// A drawing made by the generation run's page drawing, with the logo drawn into a file
// (kept in memory) too when one is wanted.
class Drawing {
 public:
  Drawing(const LogoCase& c, bool graphics, bool withFile) : backend_(graphics, {}), services_(backend_) {
    if (graphics) services_.SetGraphicsMode();
    SetOptions(options_, c);
    if (withFile) {
      file_ = std::make_unique<PostScriptWriter>();
      file_->WriteProlog();
      DrawLogo(options_, *file_);
    }
    DrawGenerationPage(options_, services_, {});
  }
  // The file's lines after the 39 lines of the prolog.
  Lines Body() {
    const Lines& lines = file_->Lines();
    EXPECT_EQ(lines.at(38), " 0 sg");
    return Lines(lines.begin() + 39, lines.end());
  }
  // The whole file, ended as the page completion ends it, in a temporary folder.
  std::string FinishedFile() {
    file_->WriteLine("showpage");
    const std::filesystem::path path = folder_ / "ZEK-LOGO.PS";
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : file_->Lines()) out << line << "\r\n";
    return path.string();
  }
  const GraphicsScreen& Screen() const { return services_.Graphics(); }
  const LogoOptions& Options() const { return options_; }

 private:
  HeadlessBackend backend_;
  Services services_;
  LogoOptions options_;
  std::unique_ptr<PostScriptWriter> file_;
  test::TempFolder folder_;
};

struct Point {
  long long x = 0, y = 0;
};

// Reads "<x> <y> keyword" exactly as the file writes it: two number items and the keyword.
bool ReadPoint(const std::string& line, const std::string& prefix, const std::string& keyword, Point& p) {
  long long x = 0, y = 0;
  if (std::sscanf(line.c_str() + std::min(line.size(), prefix.size()), "%lld %lld", &x, &y) != 2) return false;
  p = {x, y};
  return line == prefix + NumberItem(x) + NumberItem(y) + keyword;
}

// Points per outline in a table, terminators not counted.
std::vector<std::size_t> OutlineSizes(std::span<const TablePoint> table) {
  std::vector<std::size_t> sizes{0};
  for (const TablePoint p : table) {
    if (p.x == -15 || (p.x == -5 && table.data() == EmblemTable.data())) break;
    if (p.x == -5) {
      sizes.push_back(0);
    } else {
      ++sizes.back();
    }
  }
  return sizes;
}

// Walks the body line by line; every Expect... consumes the lines it checks.
class BodyReader {
 public:
  explicit BodyReader(Lines body) : lines_(std::move(body)) {}
  bool AtEnd() const { return at_ >= lines_.size(); }
  std::size_t Position() const { return at_; }
  const std::string& Next() {
    static const std::string none = "(end of file)";
    return at_ < lines_.size() ? lines_[at_++] : none;
  }
  void SkipTo(std::size_t at) { at_ = at; }
  // One path: "np" with its first point and "mt", the width and cap lines when due, the
  // segments, and the closing line. Gives the path's points, the first one included.
  std::vector<Point> ExpectPath(bool widthDue, const std::string& closing) {
    std::vector<Point> points(1);
    const std::string start = Next();
    EXPECT_TRUE(ReadPoint(start, "np", "mt", points[0])) << start;
    if (widthDue) {
      EXPECT_EQ(Next(), " 6 sw");
      EXPECT_EQ(Next(), " 1 lc");
    }
    for (;;) {
      const std::string& line = Next();
      Point p;
      if (ReadPoint(line, "", "lt", p)) {
        points.push_back(p);
        continue;
      }
      EXPECT_EQ(line, closing);
      return points;
    }
  }

 private:
  Lines lines_;
  std::size_t at_ = 0;
};

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(LogoDrawing, FileHoldsWordingColoursMonogramDotsAndEmblemInOrder) {
  const std::string black = " 0  0  0 setrgbcolor";
  const std::string green = " .2539683  .5079365  0 setrgbcolor";
  const std::string red = " .5079365  0  0 setrgbcolor";
  const std::vector<std::size_t> letters = OutlineSizes(MonogramTable);
  const std::size_t emblemPoints = OutlineSizes(EmblemTable).at(0);
  ASSERT_EQ(letters.size(), 3u);

  for (const std::string language : {"1", "2"}) {
    for (const float scheme : {1.0f, 2.0f}) {
      // R 5 at 10 cm from the left and 14 cm from the top.
      const LogoCase c{language, scheme, 5, 10, 15};
      SCOPED_TRACE(Describe(c));
      Drawing drawing(c, true, true);
      const Lines body = drawing.Body();
      EXPECT_EQ(Drawing(c, false, true).Body(), body) << "the text screen must write the same file";

      std::vector<std::size_t> colourLines;
      for (std::size_t i = 0; i < body.size(); ++i)
        if (EndsWith(body[i], "setrgbcolor")) colourLines.push_back(i);
      std::size_t monogram = 0;
      while (monogram < body.size() && body[monogram].rfind("np ", 0) != 0) ++monogram;
      if (scheme == 2) {
        // One black line before each wording line, then one before each emblem half.
        ASSERT_EQ(colourLines.size(), 4u);
        EXPECT_EQ(colourLines[0], 0u);
        EXPECT_EQ(body[colourLines[0]], black);
        EXPECT_EQ(body[colourLines[1]], black);
        EXPECT_LT(colourLines[1], monogram);
      } else {
        EXPECT_EQ(colourLines.size(), 0u);
      }

      BodyReader reader(body);
      reader.SkipTo(monogram);
      for (std::size_t letter = 0; letter < 3; ++letter) {
        const std::vector<Point> path = reader.ExpectPath(letter == 0, "cp 0 sgf");
        EXPECT_EQ(path.size(), letters[letter]) << "letter " << letter;
        if (letter == 0) {
          EXPECT_EQ(path[0].x, 1004);
          EXPECT_EQ(path[0].y, 1605);
        }
      }

      // The dots: half a font size (R / 12) inside the circle, 5 or 25 degrees above
      // the horizontal diameter, 2.5 * R / 60 cm across.
      const double d = c.R / 12.0, offset = (language == "1" ? 5 : 25) * M_PI / 180;
      const double dotY = c.cy + std::sin(offset) * (c.R - d);
      const double dotX[] = {c.cx - std::cos(offset) * (c.R - d), c.cx + std::cos(offset) * (c.R - d)};
      for (const double x : dotX) {
        EXPECT_EQ(reader.Next(), NumberItem(RoundHalfEven(2.5 * d / 5 * 118.1102)) + "sw");
        EXPECT_EQ(reader.Next(), "np");
        Point from, to;
        EXPECT_TRUE(ReadPoint(reader.Next(), "", "mt", from));
        EXPECT_TRUE(ReadPoint(reader.Next(), "", "lt", to));
        EXPECT_EQ(reader.Next(), "st");
        EXPECT_NEAR(from.x, (x - 0.005) * 118.1102, 1);
        EXPECT_NEAR(from.y, (dotY - 0.005) * 118.1102, 1);
        EXPECT_EQ(to.x - from.x, 1);
        EXPECT_EQ(to.y - from.y, 1);
      }

      std::vector<Point> halves[2];
      for (int half = 0; half < 2; ++half) {
        if (scheme == 2) {
          EXPECT_EQ(reader.Next(), half == 0 ? green : red);
        }
        const std::string closing = scheme == 2 ? "cp fill st" : (half == 0 ? "cp .6 sgf" : "cp .2 sgf");
        // After the dots the remembered width is theirs, so the first half writes it anew.
        halves[half] = reader.ExpectPath(half == 0, closing);
        EXPECT_EQ(reader.Next(), " 0 sg");
        EXPECT_EQ(halves[half].size(), emblemPoints);
      }
      EXPECT_TRUE(reader.AtEnd()) << "unexpected line " << reader.Next();

      // The lower lobe's tip, and the right half as the mirror of the left about
      // x = 2945 logo units, 0.0508 R cm right of the left half's axis.
      bool tip = false;
      for (const Point p : halves[0]) tip = tip || (p.x == 797 && p.y == 1757);
      EXPECT_TRUE(tip) << "the emblem's tip (797, 1757) is missing";
      ASSERT_EQ(halves[0].size(), halves[1].size());
      const double axis = (c.cx - 0.65 * c.R + (2945 - 1667) * 0.000508 * c.R) * 118.1102;
      for (std::size_t i = 0; i < halves[0].size(); ++i) {
        EXPECT_EQ(halves[1][i].y, halves[0][i].y) << "point " << i;
        EXPECT_NEAR((halves[0][i].x + halves[1][i].x) / 2.0, axis, 1) << "point " << i;
      }
      EXPECT_NEAR(halves[1][0].x - halves[0][0].x, 100 * 0.000508 * c.R * 118.1102, 1);
    }
  }
}

// The pixel box of an emblem half on the preview, from its table points.
PixelRect HalfBox(const LogoOptions& o, bool mirrored) {
  PixelRect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (const TablePoint p : EmblemTable) {
    if (p.x == -5) break;
    const float x = mirrored ? 2 * MirrorAxis - p.x : p.x;
    const ScreenPoint s = PageToScreen(
        LogoUnitsToPage(x, p.y, OutlineUse::LogoEmblem, o.Radius, o.CentreX, o.CentreY, 29));
    const int px = RoundHalfEven(s.x), py = RoundHalfEven(s.y);
    box = {std::min(box.x1, px), std::min(box.y1, py), std::max(box.x2, px), std::max(box.y2, py)};
  }
  return box;
}

bool Inside(const PixelRect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

TEST(LogoDrawing, PreviewShowsTheWhitePageOutlinesAndEmblemFillsWithoutLeaking) {
  for (const float scheme : {1.0f, 2.0f}) {
    const int fills[2] = {scheme == 2 ? 2 : 7, scheme == 2 ? 6 : 8};
    for (const float R : {0.1f, 1.0f, 5.0f, 10.0f}) {
      const float centres[][2] = {{10.5f, 14.5f}, {R, R}, {21 - R, 29 - R}};
      for (const auto& centre : centres) {
        const LogoCase c{"1", scheme, R, centre[0], centre[1]};
        SCOPED_TRACE(Describe(c));
        Drawing drawing(c, true, false);
        const GraphicsScreen& screen = drawing.Screen();

        // The page: 21 cm at 14 pixels a centimetre, the whole screen height. The preview
        // is not clipped, so where the logo reaches the page's edge (the wording of a logo
        // in a corner) the edge pixels may be the logo's.
        const float centreX = c.cx * 14 + 50, centreY = (29 - c.cy) * 16 + 1;
        const auto withinReach = [&](int x, int y) {
          return std::hypot((x - centreX) / 14, (y - centreY) / 16) <= c.R * 1.1f + 0.2f;
        };
        for (const int y : {1, 240, 479}) {
          EXPECT_EQ(screen.At(49, y), 0);
          if (!withinReach(50, y)) {
            EXPECT_EQ(screen.At(50, y), 15);
          }
          if (!withinReach(344, y)) {
            EXPECT_EQ(screen.At(344, y), 15);
          }
          EXPECT_EQ(screen.At(345, y), 0);
        }

        // The monogram's outline is black at every table point.
        for (const TablePoint p : MonogramTable) {
          if (p.x < 0) continue;
          const ScreenPoint s = PageToScreen(
              LogoUnitsToPage(p.x, p.y, OutlineUse::Monogram, c.R, c.cx, c.cy, 29));
          ASSERT_EQ(screen.GetPixel(s.x, s.y), 0) << "monogram point (" << p.x << ", " << p.y << ")";
        }

        // Each half's fill stays inside that half's box, and outside the circle (where
        // no element of the logo reaches) the page stays white.
        const PixelRect boxes[2] = {HalfBox(drawing.Options(), false), HalfBox(drawing.Options(), true)};
        int leaked[2] = {0, 0}, filled[2] = {0, 0}, strayOutside = 0;
        for (int y = 2; y < GraphicsScreen::Height - 1; ++y) {
          for (int x = 51; x < 344; ++x) {
            const int v = screen.At(x, y);
            for (int half = 0; half < 2; ++half) {
              if (v != fills[half]) continue;
              (Inside(boxes[half], x, y) ? filled : leaked)[half]++;
            }
            const float dx = (x - centreX) / 14, dy = (y - centreY) / 16;
            if (std::hypot(dx, dy) > c.R * 1.1f + 0.2f && v != 15) ++strayOutside;
          }
        }
        EXPECT_EQ(leaked[0], 0) << "left half";
        EXPECT_EQ(leaked[1], 0) << "right half";
        EXPECT_EQ(strayOutside, 0);
        if (R >= 1) {
          // Both lobes of both halves are filled: the seeds' own pixels took the fill.
          const PagePoint tops[2] = {
              LogoUnitsToPage(2895, 4125, OutlineUse::LogoEmblem, c.R, c.cx, c.cy, 29),
              LogoUnitsToPage(2995, 4125, OutlineUse::LogoEmblem, c.R, c.cx, c.cy, 29)};
          for (int half = 0; half < 2; ++half) {
            const float side = half == 0 ? -1 : 1;
            for (const auto& [across, down] : {std::pair{0.08f, 0.3f}, std::pair{0.3f, 0.75f}}) {
              const ScreenPoint s = PageToScreen({tops[half].X + side * across * R, tops[half].Y + down * R});
              EXPECT_EQ(screen.GetPixel(s.x, s.y), fills[half]) << "half " << half << ", seed " << across;
            }
          }
        }
      }
    }
  }
}

TEST(LogoDrawing, EmblemFillsStayInTheirHalvesAtEveryRadius) {
  // The fill seeds stand a fixed share of R from the outline, so small radii put them
  // within a pixel of it; a seed that rounds past the outline would flood the page.
  for (int step = 0; step <= 198; ++step) {
    const float R = 0.1f + 0.05f * step;
    const LogoCase c{"1", 2, R, std::min(10.37f, 21 - R), std::min(15.21f, 29 - R)};
    SCOPED_TRACE(Describe(c));
    Drawing drawing(c, true, false);
    const PixelRect boxes[2] = {HalfBox(drawing.Options(), false), HalfBox(drawing.Options(), true)};
    int leaked = 0;
    for (int y = 0; y < GraphicsScreen::Height; ++y) {
      for (int x = 0; x < GraphicsScreen::Width; ++x) {
        const int v = drawing.Screen().At(x, y);
        if ((v == 2 && !Inside(boxes[0], x, y)) || (v == 6 && !Inside(boxes[1], x, y))) ++leaked;
      }
    }
    ASSERT_EQ(leaked, 0);
  }
}

TEST(LogoDrawing, PreviewIsTheSameWithAndWithoutTheFile) {
  for (const float scheme : {1.0f, 2.0f}) {
    const LogoCase c{"2", scheme, 7, 10.5f, 14.5f};
    SCOPED_TRACE(Describe(c));
    Drawing withFile(c, true, true), previewOnly(c, true, false);
    EXPECT_TRUE(std::equal(withFile.Screen().Data(), withFile.Screen().Data() + 640 * 480, previewOnly.Screen().Data()));
  }
}

// The wording's glyphs are the screen font's: the top-left cell is left as printing the
// last of them there and putting the corner block back over its top leaves it, and the
// console's cursor and colour as that printing leaves them.
TEST(GenerationPage, LeavesTheCornerCellAsTheLastGlyphsPrintingDoes) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  services.Graphics().FilledBox(0, 0, 8, 13, PaletteBlue);
  const PixelBlock corner = services.Graphics().Save(0, 0, 8, 13);
  LogoOptions options;
  SetOptions(options, {"1", 2, 5, 10.5f, 14.5f});
  DrawGenerationPage(options, services, corner);
  EXPECT_EQ(services.Graphics().CellCharacter(1, 1), 'Y');  // of KORVALD UNIVERSITY, the last line
  EXPECT_EQ(services.Foreground(), 8);
  EXPECT_EQ(services.CursorRow(), 2);
  EXPECT_EQ(services.CursorColumn(), 1);
  GraphicsScreen printed;
  printed.DrawCell(1, 1, 'Y', 8, 0);
  for (int y = 0; y < GraphicsScreen::CellHeight; ++y)
    for (int x = 0; x <= 8; ++x) {
      const int expected = y <= 13 ? corner.pixels[static_cast<size_t>(y * corner.width + x)] : printed.At(x, y);
      EXPECT_EQ(services.Graphics().At(x, y), expected) << x << "," << y;
    }
}

// A wording character that the width tables do not list sounds the warning tone each
// time the layout measures it: once for its line and once for itself, on either screen.
TEST(GenerationPage, SoundsTheWarningToneForEachUnlistedCharacter) {
  for (const bool graphics : {true, false}) {
    HeadlessBackend backend(graphics, {});
    Services services(backend);
    if (!services.SetGraphicsMode()) services.SetTextMode();
    LogoOptions options;
    SetOptions(options, {"1", 2, 5, 10.5f, 14.5f});
    options.LowerWording = "A{B|";
    DrawGenerationPage(options, services, {});
    ASSERT_EQ(backend.Tones().size(), 4u) << (graphics ? "graphics" : "text");
    for (const ToneRecord& tone : backend.Tones()) {
      EXPECT_EQ(tone.hertz, 500);
      EXPECT_EQ(tone.ticks, 1);
    }
    HeadlessBackend quiet(graphics, {});
    Services fixed(quiet);
    if (!fixed.SetGraphicsMode()) fixed.SetTextMode();
    SetOptions(options, {"2", 2, 5, 10.5f, 14.5f});
    DrawGenerationPage(options, fixed, {});
    EXPECT_TRUE(quiet.Tones().empty());
  }
}

// The colour at a table point of the emblem, or at a seed offset (multiples of R) from
// the top of a half's axis.
int EmblemPixel(const GraphicsScreen& screen, const LogoOptions& o, OutlineUse use, float x, float y,
                float across = 0, float down = 0) {
  const PagePoint p = LogoUnitsToPage(x, y, use, o.Radius, o.CentreX, o.CentreY, 29);
  const ScreenPoint s = PageToScreen({p.X + across * o.Radius, p.Y + down * o.Radius});
  return screen.GetPixel(s.x, s.y);
}

TEST(LogoDrawing, TitleDrawingsUseTheirPresetsAndWriteNothing) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  LogoOptions state;
  const GraphicsScreen& screen = services.Graphics();

  SetTitleEmblemPresets(state);
  PreviewScreen emblem(services.Graphics(), TitleEmblemOutlineColour);
  DrawTitleEmblem(state, emblem);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::TitleEmblem, 2895, 4123), 8);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::TitleEmblem, 2995, 4123), 8);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::TitleEmblem, 2895, 4125, -0.08f, 0.3f), 2);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::TitleEmblem, 2895, 4125, -0.3f, 0.75f), 2);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::TitleEmblem, 2995, 4125, 0.08f, 0.3f), 6);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::TitleEmblem, 2995, 4125, 0.3f, 0.75f), 6);

  // The title logo: no language, so no wording and dots on the circle itself, drawn as
  // small black discs; outlines in colour 10; and it returns to its caller.
  services.Graphics().FilledBox(0, 0, 639, 479, 15);
  SetTitleLogoPresets(state);
  PreviewScreen preview(services.Graphics(), TitleLogoOutlineColour);
  DrawLogo(state, preview);
  for (const TablePoint p : MonogramTable) {
    if (p.x < 0) continue;
    const ScreenPoint s = PageToScreen(LogoUnitsToPage(p.x, p.y, OutlineUse::Monogram, 10, 17, 8, 29));
    ASSERT_EQ(screen.GetPixel(s.x, s.y), 10);
  }
  for (const float theta : {180.0f, 360.0f}) {
    const ScreenPoint dot = PageToScreen(PolarToPage(theta, 10, 17, 8, 29));
    EXPECT_EQ(screen.GetPixel(dot.x, dot.y), 0);
    EXPECT_EQ(screen.GetPixel(dot.x + 2, dot.y), 0);
    EXPECT_EQ(screen.GetPixel(dot.x + 4, dot.y), 15) << "the dot is 2.8 pixels round, no more";
  }
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::LogoEmblem, 2895, 4123), 10);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::LogoEmblem, 2895, 4125, -0.3f, 0.75f), 2);
  EXPECT_EQ(EmblemPixel(screen, state, OutlineUse::LogoEmblem, 2995, 4125, 0.3f, 0.75f), 6);
}

TEST(LogoDrawing, GhostscriptDrawsTheFileInsideItsBoundingBox) {
  if (!test::HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  for (const float R : {0.1f, 1.0f, 5.0f, 10.0f}) {
    const float centres[][2] = {{R, R}, {21 - R, 29 - R}, {10.5f, 14.5f}};
    for (const auto& centre : centres) {
      for (const float scheme : {1.0f, 2.0f}) {
        const LogoCase c{scheme == 1 ? "1" : "2", scheme, R, centre[0], centre[1]};
        SCOPED_TRACE(Describe(c));
        Drawing drawing(c, false, true);
        const test::GhostscriptResult gs = test::RunGhostscriptBbox(drawing.FinishedFile());
        EXPECT_EQ(gs.errors, "");
        ASSERT_TRUE(gs.boxFound);
        // Inside the box of the encapsulated file, the circle with a margin of 0.1 cm.
        constexpr double fontSlack = test::GhostscriptFontSlack;
        const EpsBox eps = EpsBoundingBox(c.R, c.cx, c.cy);
        EXPECT_GE(gs.box[0], eps.llx - fontSlack);
        EXPECT_GE(gs.box[1], eps.lly - fontSlack);
        EXPECT_LE(gs.box[2], eps.urx + fontSlack);
        EXPECT_LE(gs.box[3], eps.ury + fontSlack);
        // Something was drawn: at least the emblem, which spans 1.3 R across.
        EXPECT_GE(gs.box[2] - gs.box[0], 1.2 * c.R * 28.34646);
      }
    }
  }
}

}  // namespace
}  // namespace zek
