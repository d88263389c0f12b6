/*
 * Checks text laid along a circle at two levels. The layout tests take a line's measures from
 * LayOutArcLine, walk its characters with PlaceArcCharacter and compare angles, file points and
 * screen anchors with worked numbers for "LOGO". The drawing tests run ArcText into a
 * PostScriptWriter and a PreviewScreen, then read back the file lines and the pixels. LayOut
 * repeats the angle walk on the test side, so its result also serves as the expected positions for
 * what ArcText writes and draws.
 */
#include "textcircle/arc_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "drawing/fan_out.h"
#include "canvas/preview_screen.h"
#include "postscript/postscript_writer.h"

namespace zek {
namespace {

// The pixel that a character's screen glyph is centred on.
ScreenPoint Anchor(const ArcCharacter& c) { return PageToScreen(c.BandCentre); }


// "LOGO" at the wording size of a 5 cm logo centred 10.5 cm from the left and 14.5 cm
// from the bottom of the page.
constexpr float Size = 23.62205f, Radius = 5, CentreX = 10.5f, CentreY = 14.5f;

// One character with the angle in degrees it was placed at, before its own step is applied.
struct Placed {
  float theta;
  ArcCharacter character;
};

// Lays a line out the way ArcText walks it.
std::vector<Placed> LayOut(std::string_view text, float centreAngle, float placement) {
  const auto line = LayOutArcLine(text, 4, Size, centreAngle, placement, Radius);
  // A placement that cannot be laid out gives an empty list, so the tests check the size before
  // they index it.
  if (!line) return {};
  std::vector<Placed> out;
  float theta = line->StartAngle;
  for (char ch : text) {
    const ArcCharacter c =
        PlaceArcCharacter(*line, ch, 4, Size, theta, placement, Radius, CentreX, CentreY);
    out.push_back({theta, c});
    // Text at placement 180 reads left to right with rising angles, the other way up with falling
    // ones: the "L" of "LOGO" moves the angle from 254.006 to 260.798 below, and from 109.193 to
    // 101.043 above.
    theta = placement == 180 ? theta + c.Step : theta - c.Step;
  }
  return out;
}

// Expected numbers for "LOGO" at one placement. The arrays hold one entry a letter; the file point
// is that of the "L" alone.
struct LineCase {
  std::string name;
  float centreAngle, placement;
  float circumference;
  float thetas[4], rotations[4];
  float fileX, fileY;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages
// instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ArcLayoutTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ArcLayoutTest, LogoAlongTheCircle) {
  const LineCase& c = GetParam();
  const auto line = LayOutArcLine("LOGO", 4, Size, c.centreAngle, c.placement, Radius);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->Spacing, 0.0833333f, 1e-6);
  EXPECT_NEAR(line->FontHeight, 0.833333f, 1e-6);
  EXPECT_NEAR(line->Circumference, c.circumference, 1e-5);
  const auto placed = LayOut("LOGO", c.centreAngle, c.placement);
  ASSERT_EQ(placed.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(placed[i].theta, c.thetas[i], 1e-3) << i;
    EXPECT_NEAR(placed[i].character.Rotation, c.rotations[i], 1e-3) << i;
  }
  EXPECT_NEAR(placed[0].character.FilePoint.X, c.fileX, 1e-4);
  EXPECT_NEAR(placed[0].character.FilePoint.Y, c.fileY, 1e-4);
  EXPECT_EQ(line->Unlisted, 0);
}

// The lower line is measured on the full radius, 2 * pi * 5 = 31.416 cm, the upper one on the
// radius less the font height, 2 * pi * 4.16667 = 26.180 cm, so the same letters take wider angles
// above. Each rotation is theta less the centre angle: 254.006 - 270 = -15.994.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcLayoutTest,
    ::testing::Values(LineCase{"LowerLine", 270, 180, 31.41592f, {254.006f, 260.798f, 269.196f, 277.595f},
                               {-15.994f, -9.203f, -0.804f, 7.595f}, 9.1223f, 19.3064f},
                      LineCase{"UpperLine", 90, 0, 26.17994f, {109.193f, 101.043f, 90.964f, 80.886f},
                               {19.193f, 11.043f, 0.964f, -9.114f}, 9.0505f, 10.3361f}),
    [](const auto& p) { return p.param.name; });

TEST(ArcLayout, ScreenAnchorLiesInTheMiddleOfTheBand) {
  const auto lower = LayOut("LOGO", 270, 180);
  ASSERT_FALSE(lower.empty());
  EXPECT_NEAR(Anchor(lower[0].character).x, 179.32f, 0.01);
  EXPECT_NEAR(Anchor(lower[0].character).y, 303.49f, 0.01);
  // The upper line's glyph sits at the same distance from the centre, half a font size in.
  const auto upper = LayOut("LOGO", 90, 0);
  ASSERT_FALSE(upper.empty());
  // Turns the pixel back into centimetres from the circle's centre: 14 pixels a centimetre across
  // from x 50, 16 down from y 1.
  const float dx = (Anchor(upper[0].character).x - 50) / 14 - CentreX;
  const float dy = (29 - CentreY) - (Anchor(upper[0].character).y - 1) / 16;
  EXPECT_NEAR(std::hypot(dx, dy), Radius - 0.833333f / 2, 1e-4);
}

TEST(ArcLayout, BackslashAdvancesBySpacingAlone) {
  const auto placed = LayOut("A\\B", 270, 180);
  ASSERT_EQ(placed.size(), 3u);
  // A character without width still takes the gap between letters, here about 0.955 degrees.
  const float spacingDegrees = 0.0833333f / 31.41592f * 360;
  EXPECT_NEAR(placed[2].theta - placed[1].theta, spacingDegrees, 1e-4);
}

TEST(ArcLayout, OtherPlacementsLayNothingOut) {
  EXPECT_FALSE(LayOutArcLine("LOGO", 4, Size, 270, 90, Radius));
  EXPECT_FALSE(LayOutArcLine("LOGO", 4, Size, 270, 1, Radius));
}

// ArcText drawing and writing in-process, on the graphics screen with a white page.
class ArcTextRun : public ::testing::Test {
 protected:
  // The page is whitened because the glyphs are drawn in colour 0, which is what the pixel counts
  // look for.
  ArcTextRun() : preview_(std::make_unique<PreviewScreen>(screen_, 0)) { screen_.FilledBox(50, 1, 344, 479, 15); }

  void OpenFile() { file_ = std::make_unique<PostScriptWriter>(); }
  // Call OpenFile first, as file_ starts out null.
  std::vector<std::string> FileLines() { return file_->Lines(); }
  // ArcText into the preview (unless on the text screen) and the file, when there is one.
  // Gives the count of unlisted characters measured.
  int Draw(std::string_view text, int fontCode, float fontSize, float centreAngle, float placement, float radius,
           float cx, float cy) {
    DestinationFanOut destinations{graphics_ ? preview_.get() : nullptr, file_.get()};
    return ArcText(destinations, text, fontCode, fontSize, centreAngle, placement, radius, cx, cy);
  }

  // Scans exactly the box that the constructor whitens, so an untouched page counts 0.
  int BlackPixelsOnThePage() const {
    int count = 0;
    for (int y = 1; y < 480; ++y)
      for (int x = 50; x <= 344; ++x) count += screen_.At(x, y) == 0;
    return count;
  }

  // This corner lies left of the page, which begins at x 50, so the white fill does not reach it
  // and a pixel other than 0 was left by the drawing.
  bool CornerIsBlank() const {
    for (int y = 0; y <= 13; ++y)
      for (int x = 0; x <= 8; ++x)
        if (screen_.At(x, y) != 0) return false;
    return true;
  }

  // Declared before preview_, which is constructed from it; swapping the two would hand over a
  // screen not yet built.
  GraphicsScreen screen_;
  bool graphics_ = true;
  std::unique_ptr<PreviewScreen> preview_;
  std::unique_ptr<PostScriptWriter> file_;
};

TEST_F(ArcTextRun, WritesSixLinesPerCharacterAndDrawsEachGlyph) {
  OpenFile();
  Draw("LOGO", 4, Size, 270, 180, Radius, CentreX, CentreY);
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 24u);
  const auto placed = LayOut("LOGO", 270, 180);
  for (int i = 0; i < 4; ++i) {
    const ArcCharacter& c = placed[i].character;
    // The closing "rt" turns back by the same amount, so rotations do not add up from one
    // character to the next.
    const std::vector<std::string> expected = {
        "hbf",
        NumberItem(Size * 4.1667f) + "ss",
        NumberItem(RoundHalfEven(c.FilePoint.X * 118.1102f)) +
            NumberItem(RoundHalfEven((29 - c.FilePoint.Y) * 118.1102f)) + "mt",
        NumberItem(c.Rotation) + "rt",
        std::string("(") + "LOGO"[i] + ")sh",
        NumberItem(-c.Rotation) + "rt"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6 * i, lines.begin() + 6 * i + 6), expected) << i;
  }
  // Written out in full, so that a change in NumberItem or RoundHalfEven, which the expected lines
  // above rely on, still shows: 9.1223 * 118.1102 rounds to 1077.
  EXPECT_EQ(lines[2], " 1077  1145 mt");
  EXPECT_GT(BlackPixelsOnThePage(), 100);
  // Each glyph is drawn around its anchor.
  for (const Placed& p : placed) {
    int near = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx)
        near += screen_.At(static_cast<int>(Anchor(p.character).x) + dx,
                                        static_cast<int>(Anchor(p.character).y) + dy) == 0;
    EXPECT_GT(near, 10);
  }
  EXPECT_TRUE(CornerIsBlank());
}

TEST_F(ArcTextRun, PreviewOnlyDrawsTheSameWithoutAFile) {
  OpenFile();
  Draw("OF FELLAND", 4, Size, 270, 180, Radius, CentreX, CentreY);
  const int withFile = BlackPixelsOnThePage();
  EXPECT_EQ(FileLines().size(), 60u);
  // Whitened again so that the second count starts from zero; without the writer, the fan-out then
  // gets a null file.
  screen_.FilledBox(50, 1, 344, 479, 15);
  file_.reset();
  Draw("OF FELLAND", 4, Size, 270, 180, Radius, CentreX, CentreY);
  EXPECT_EQ(BlackPixelsOnThePage(), withFile);
}

TEST_F(ArcTextRun, TextScreenStillWritesEveryCharacter) {
  graphics_ = false;
  OpenFile();
  Draw("KORVALD", 4, Size, 90, 0, Radius, CentreX, CentreY);
  EXPECT_EQ(FileLines().size(), 42u);
  EXPECT_EQ(BlackPixelsOnThePage(), 0);
}

TEST_F(ArcTextRun, NothingForEmptyTextOrAnotherPlacement) {
  OpenFile();
  Draw("", 4, Size, 270, 180, Radius, CentreX, CentreY);
  Draw("LOGO", 4, Size, 270, 90, Radius, CentreX, CentreY);
  EXPECT_TRUE(FileLines().empty());
  EXPECT_EQ(BlackPixelsOnThePage(), 0);
}

TEST_F(ArcTextRun, UnlistedCharacterCountsOnceForTheLineAndOnceForItself) {
  // "{" and "|" are unlisted: two when the whole line is measured, two more when each is placed.
  EXPECT_EQ(Draw("A{B|", 4, Size, 270, 180, Radius, CentreX, CentreY), 4);
  EXPECT_EQ(Draw("LOGO", 4, Size, 90, 0, Radius, CentreX, CentreY), 0);
}

}  // namespace
}  // namespace zek
