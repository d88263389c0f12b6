// The wording in whole generation runs of the program: its place in the file, and on the
// preview screen with and without the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/geometry.h"
#include "postscript/postscript_writer.h"
#include "tests/support/run_program.h"
#include "textcircle/arc_text.h"

namespace zek::test {
namespace {

using Lines = std::vector<std::string>;

constexpr float Radius = 5, CentreX = 10.5f, CentreY = 14.5f;

struct Wording {
  std::string language, upper, lower;
  float dotAngle;  // the separator dots' angle above the horizontal diameter
};
const Wording Languages[] = {
    {"1", "KORVALD UNIVERSITY", "OF FELLAND SCIENCES", 5},
    {"2", "K O R V A L D S", "F E L L A N D S U N I V E R S I T E T", 25},
};

std::string Keys(const std::string& language, int scheme, const std::string& last) {
  return "1" + language + "<Enter>" + std::to_string(scheme) + "<Enter>5<Enter>10.5<Enter>14.5<Enter>" + last;
}

Lines FileLines(const std::filesystem::path& path) {
  Lines lines;
  std::stringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

// What ArcText writes for one line of the logo on its own.
Lines ArcTextLines(const std::string& text, float centreAngle, float placement) {
  PostScriptWriter file;
  ArcText(file, text, 4, WordingFontSize(Radius, 0.1666667f), centreAngle, placement, Radius, CentreX,
          CentreY);
  return file.Lines();
}

// The angle of each character's baseline start, read from its rotation line.
std::vector<float> Angles(const Lines& block, float rotationToAngle) {
  std::vector<float> angles;
  for (size_t i = 3; i < block.size(); i += 6) {
    float rotation = 0;
    EXPECT_EQ(std::sscanf(block[i].c_str(), "%f rt", &rotation), 1) << block[i];
    angles.push_back(rotation + rotationToAngle);
  }
  return angles;
}

void ExpectCharacters(const Lines& block, const std::string& text) {
  ASSERT_EQ(block.size(), 6 * text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(block[6 * i], "hbf") << i;
    EXPECT_EQ(block[6 * i + 4], std::string("(") + text[i] + ")sh") << i;
  }
}

// Lower line around 270 degrees, then the upper line around 90, six lines a character,
// each line after one black colour line in the colour scheme; then the monogram.
TEST(WordingRun, FileHoldsTheLowerThenTheUpperLine) {
  for (const Wording& w : Languages) {
    for (const int scheme : {1, 2}) {
      SCOPED_TRACE("language " + w.language + ", scheme " + std::to_string(scheme));
      TempFolder folder;
      const RunResult run = RunHeadless("text", Keys(w.language, scheme, "Y"), folder.Path());
      ASSERT_EQ(run.status, 3) << run.errors;
      const Lines file = FileLines(folder / "ZEK-LOGO.PS");
      const size_t colourLines = scheme == 2 ? 1 : 0;
      const size_t lowerStart = 39 + colourLines, lowerEnd = lowerStart + 6 * w.lower.size();
      const size_t upperStart = lowerEnd + colourLines, upperEnd = upperStart + 6 * w.upper.size();
      ASSERT_GT(file.size(), upperEnd);
      if (scheme == 2) {
        EXPECT_EQ(file[39], " 0  0  0 setrgbcolor");
        EXPECT_EQ(file[lowerEnd], " 0  0  0 setrgbcolor");
      }
      const Lines lower(file.begin() + lowerStart, file.begin() + lowerEnd);
      const Lines upper(file.begin() + upperStart, file.begin() + upperEnd);
      ExpectCharacters(lower, w.lower);
      ExpectCharacters(upper, w.upper);
      EXPECT_TRUE(file[upperEnd].starts_with("np ")) << file[upperEnd];
      for (size_t i = 39; i < upperEnd; ++i) {
        const bool colour = file[i].ends_with("setrgbcolor");
        EXPECT_EQ(colour, scheme == 2 && (i == 39 || i == lowerEnd)) << i << ": " << file[i];
      }

      // Left to right along the bottom (angles rising) and along the top (falling),
      // centred on 270 and on 90 degrees (the last character's own width lies beyond the
      // angle of its start, so the two ends' starts centre a little before the middle),
      // and both lines start and end between the separator dots.
      const std::vector<float> below = Angles(lower, 270), above = Angles(upper, 90);
      for (size_t i = 1; i < below.size(); ++i) EXPECT_GT(below[i], below[i - 1]);
      for (size_t i = 1; i < above.size(); ++i) EXPECT_LT(above[i], above[i - 1]);
      EXPECT_GT(below.front(), 180 - w.dotAngle);
      EXPECT_LT(below.back(), 360 + w.dotAngle);
      EXPECT_LT((below.front() + below.back()) / 2, 270);
      EXPECT_GT((below.front() + below.back()) / 2, 265);
      EXPECT_LT(above.front(), 180 - w.dotAngle);
      EXPECT_GT(above.back(), w.dotAngle);
      EXPECT_GT((above.front() + above.back()) / 2, 90);
      EXPECT_LT((above.front() + above.back()) / 2, 95);

      // The composition hands ArcText the options of the run.
      EXPECT_EQ(lower, ArcTextLines(w.lower, 270, 180));
      EXPECT_EQ(upper, ArcTextLines(w.upper, 90, 0));
    }
  }
}

// Black pixels within a few pixels of each visible character's screen anchor.
void ExpectGlyphsAtTheirAnchors(const IndexedImage& shot, const std::string& text, float centreAngle,
                                float placement) {
  const float size = WordingFontSize(Radius, 0.1666667f);
  const auto line = LayOutArcLine(text, 4, size, centreAngle, placement, Radius);
  ASSERT_TRUE(line);
  float theta = line->StartAngle;
  for (const char ch : text) {
    const ArcCharacter c =
        PlaceArcCharacter(*line, ch, 4, size, theta, placement, Radius, CentreX, CentreY);
    theta = placement == 180 ? theta + c.Step : theta - c.Step;
    if (ch == ' ') continue;
    const ScreenPoint anchor = PageToScreen(c.BandCentre);
    int black = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx)
        black += shot.pixels[(static_cast<int>(anchor.y) + dy) * shot.width + static_cast<int>(anchor.x) + dx] == 0;
    EXPECT_GE(black, 8) << text << ": '" << ch << "'";
  }
}

// The wording in black on the white page, the same with the files made and in a preview,
// and the corner the glyphs are copied through left blank.
TEST(WordingRun, PreviewShowsBothLinesInBlack) {
  for (const Wording& w : Languages) {
    SCOPED_TRACE("language " + w.language);
    TempFolder made, previewed;
    const RunResult withFiles = RunHeadless("graphics", Keys(w.language, 2, "Y"), made.Path());
    const RunResult preview = RunHeadless("graphics", Keys(w.language, 2, "<Enter>"), previewed.Path());
    ASSERT_EQ(withFiles.status, 3) << withFiles.errors;
    ASSERT_EQ(preview.status, 3) << preview.errors;
    EXPECT_FALSE(std::filesystem::exists(previewed / "ZEK-LOGO.PS"));
    const IndexedImage& shot = withFiles.screenshot;
    ASSERT_EQ(shot.width, 640);
    ExpectGlyphsAtTheirAnchors(shot, w.lower, 270, 180);
    ExpectGlyphsAtTheirAnchors(shot, w.upper, 90, 0);

    // The wording band above and below the centre holds only black on white.
    const float centreX = CentreX * 14 + 50, centreY = (29 - CentreY) * 16 + 1;
    int black = 0, other = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 50; x <= 344; ++x) {
        const float dx = (x - centreX) / 14, dy = (y - centreY) / 16;
        const float r = std::hypot(dx, dy);
        if (r < Radius - 5.0f / 6 || r > Radius + 0.2f || std::abs(dy) < Radius * 0.4f) continue;
        const int v = shot.pixels[y * shot.width + x];
        black += v == 0;
        other += v != 0 && v != 15;
      }
    }
    EXPECT_GT(black, 300);
    EXPECT_EQ(other, 0);

    for (int y = 1; y < 480; ++y)
      for (int x = 50; x <= 344; ++x)
        ASSERT_EQ(preview.screenshot.pixels[y * 640 + x], shot.pixels[y * 640 + x]) << x << "," << y;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 9; ++x) EXPECT_EQ(shot.pixels[y * 640 + x], 0) << x << "," << y;
  }
}

}  // namespace
}  // namespace zek::test
