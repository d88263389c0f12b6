#include "printfile/print_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>

#include "fonts/text_outline.h"
#include "printfile/output_profile.h"
#include "printfile/pdfx_file.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

OutputProfile DefaultProfile() {
  Result<OutputProfile> profile = OutputProfile::Read(DefaultOutputProfilePath);
  if (!profile) throw std::runtime_error(profile.Message());
  return std::move(profile).Value();
}

// A closed square at the page point (3, 4), filled as `fill` says after `colour` set it.
template <typename Colour>
std::string SquareContent(const OutputProfile& profile, bool spot, const Colour& colour,
                          OutlineKind outline = OutlineKind::MonogramLetter) {
  PrintDrawing drawing(profile, spot, TextOutline);
  colour(drawing);
  drawing.BeginPath({3, 4});
  drawing.LineTo({4, 4}, 0.05f, LineCap::Round);
  drawing.LineTo({4, 5}, 0.05f, LineCap::Round);
  drawing.FillPath({outline, 0, {}});
  return drawing.Content();
}

// Black and every grey, of either scheme, are black ink alone; the emblem's colours are
// the profile's conversion. Each fill sets its ink once, before its path; solid black
// overprints, as nothing does at the start.
TEST(PrintDrawing, BlackAndGreysAreBlackInkAlone) {
  const OutputProfile profile = DefaultProfile();
  const Cmyk green = profile.FromRgb(16 / 63.0, 32 / 63.0, 0);
  EXPECT_GT(green.C, 0.3);
  EXPECT_GT(green.Y, 0.3);
  const struct {
    const char* what;
    std::function<void(PrintDrawing&)> colour;
    std::string ink;
  } cases[] = {
      {"black at the start", [](PrintDrawing&) {}, "/Overprint gs\n0 0 0 1 k"},
      {"grey 0", [](PrintDrawing& d) { d.SetGrey(0); }, "/Overprint gs\n0 0 0 1 k"},
      {"grey 0.6", [](PrintDrawing& d) { d.SetGrey(0.6f); }, "0 0 0 0.4 k"},
      {"grey 0.2", [](PrintDrawing& d) { d.SetGrey(0.2f); }, "0 0 0 0.8 k"},
      {"RGB black", [](PrintDrawing& d) { d.SetRgbColour(0, 0, 0); }, "/Overprint gs\n0 0 0 1 k"},
      {"RGB grey", [](PrintDrawing& d) { d.SetRgbColour(21, 21, 21); }, "0 0 0 0.6667 k"},
      {"white", [](PrintDrawing& d) { d.SetGrey(1); }, "0 0 0 0 k"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SquareContent(profile, false, c.colour),
              "q\n0.24 0 0 0.24 0 0 cm\n" + c.ink + "\n354 2953 m\n472 2953 l\n472 2835 l\nh f\nQ\n");
  }
  const std::string converted = SquareContent(
      profile, false, [](PrintDrawing& d) { d.SetRgbColour(16, 32, 0); }, OutlineKind::EmblemLeft);
  char ink[80];
  std::snprintf(ink, sizeof ink, "%.4g %.4g %.4g %.4g k\n", green.C, green.M, green.Y, green.K);
  EXPECT_NE(converted.find(ink), std::string::npos) << converted;
}

// With spot colours the emblem halves take the two named colours, whose alternates are
// their process conversions; greys and the monogram stay black ink.
TEST(PrintDrawing, SpotColoursNameTheEmblemHalves) {
  const OutputProfile profile = DefaultProfile();
  PrintDrawing drawing(profile, true, TextOutline);
  for (const auto& [outline, red, green] :
       {std::tuple{OutlineKind::EmblemLeft, 16, 32}, std::tuple{OutlineKind::EmblemRight, 32, 0},
        std::tuple{OutlineKind::EmblemLeft, 16, 32}}) {
    drawing.SetRgbColour(static_cast<float>(red), static_cast<float>(green), 0);
    drawing.BeginPath({3, 4});
    drawing.LineTo({4, 4}, 0.05f, LineCap::Round);
    drawing.FillPath({outline, 0, {}});
  }
  drawing.SetRgbColour(0, 0, 0);
  drawing.Dot({5, 5}, 0.1f, 1);
  ASSERT_EQ(drawing.Spots().size(), 2u);
  EXPECT_EQ(drawing.Spots()[0].Name, "ZEK Dark Green");
  EXPECT_EQ(drawing.Spots()[1].Name, "ZEK Dark Red");
  EXPECT_EQ(drawing.Spots()[0].Alternate, profile.FromRgb(16 / 63.0, 32 / 63.0, 0));
  EXPECT_EQ(drawing.Spots()[1].Alternate, profile.FromRgb(32 / 63.0, 0, 0));
  const std::string content = drawing.Content();
  EXPECT_NE(content.find("/Spot0 cs 1 scn\n354 2953 m\n472 2953 l\nh f\n/Spot1 cs 1 scn\n"), std::string::npos)
      << content;
  EXPECT_NE(content.find("/Spot0 cs 1 scn\n354 2953 m\n472 2953 l\nh f\n/Overprint gs\n0 0 0 1 K\n"), std::string::npos)
      << content;
  EXPECT_EQ(SquareContent(
                profile, true, [](PrintDrawing& d) { d.SetGrey(0.6f); }, OutlineKind::EmblemLeft)
                .find("0 0 0 0.4 k"),
            std::string("q\n0.24 0 0 0.24 0 0 cm\n").size());
}

// A dot is the PostScript file's short round-capped stroke in whole dots; text is filled
// outlines (curves included), with no text operator and so no font.
TEST(PrintDrawing, DotsAreStrokesAndTextIsOutlines) {
  const OutputProfile profile = DefaultProfile();
  PrintDrawing drawing(profile, false, TextOutline);
  drawing.Dot({8.5f, 14.5f}, 0.12f, 3);
  drawing.Dot({9.5f, 14.5f}, 0.12f, 3);
  drawing.Text("ZEKO", {4.2f, 17.8f}, {}, 30, 40, Font::HelveticaBold);
  const std::string content = drawing.Content();
  EXPECT_NE(content.find("0 0 0 1 K\n35 w\n1 J\n1003 1712 m 1005 1713 l S\n1121 1712 m 1123 1713 l S\n"),
            std::string::npos)
      << content;
  EXPECT_TRUE(std::regex_search(content, std::regex("0 0 0 1 k\n[0-9.]+ [0-9.]+ m\n")));
  EXPECT_TRUE(std::regex_search(content, std::regex(" c\n")));
  EXPECT_TRUE(std::regex_search(content, std::regex("h\nf\nQ\n$")));
  for (const char* textOperator : {"BT", "Tj", "Tf", "rg"})
    EXPECT_EQ(content.find(textOperator), std::string::npos) << textOperator;
}

// The profile must be a CMYK printer's that converts colours into its inks; anything else
// is told by its name.
TEST(OutputProfile, OnlyACmykPrinterProfileIsTaken) {
  TempFolder folder;
  std::ofstream(folder / "text.icc") << "not a profile";
  std::ofstream(folder / "empty.icc");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/usr/share/color/icc/ghostscript/default_rgb.icc", "is not the profile of a CMYK printer"},
      {"/usr/share/color/icc/ghostscript/ps_cmyk.icc",
       "is a profile of ICC version 4; a PDF/X-1a file takes version 2"},
      {(folder / "text.icc").string(), "is not an ICC colour profile"},
      {(folder / "empty.icc").string(), "is empty"},
      {(folder / "missing.icc").string(), "is not a readable file"},
      {folder.Path().string(), "is not a readable file"},
      {"/dev/zero", "is not a readable file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Result<OutputProfile> profile = OutputProfile::Read(c.path);
    ASSERT_FALSE(profile);
    EXPECT_NE(profile.Message().find(c.path), std::string::npos) << profile.Message();
    EXPECT_NE(profile.Message().find(c.message), std::string::npos) << profile.Message();
  }
}

// A profile whose header lies about its layout is refused before anything reads past
// the file: its size against the file's, its tag table and tags within the file, a
// printer's class with CMYK data.
TEST(OutputProfile, AFalseHeaderIsRefused) {
  const std::string sound = DefaultProfile().Bytes();
  const auto put32 = [](std::string bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (24 - 8 * i));
    return bytes;
  };
  const auto put4 = [](std::string bytes, size_t at, const char* text) { return bytes.replace(at, 4, text); };
  const struct {
    std::string bytes, message;
  } cases[] = {
      {put32(sound, 0, 0xffffffff), "its header gives its size as 4294967295 bytes, the file has 187484"},
      {sound.substr(0, sound.size() - 1), "its header gives its size as 187484 bytes"},
      {put32(sound, 128, 0xffffffff), "its table of 4294967295 tags runs past the file's end"},
      {put32(sound, 132 + 4, 0xfffffff0), "its tag 'desc' lies outside the file"},
      {put32(sound, 132 + 12 + 8, 187484), "lies outside the file"},
      {put32(sound, 132 + 4, 0), "lies outside the file"},
      {put4(sound, 12, "mntr"), "is not the profile of a CMYK printer"},
      {put4(sound, 16, "RGB "), "is not the profile of a CMYK printer"},
      {put4(sound, 36, "xxxx"), "is not an ICC colour profile"},
      {sound.substr(0, 131), "is not an ICC colour profile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Result<OutputProfile> profile = OutputProfile::FromBytes(c.bytes, "shop.icc");
    ASSERT_FALSE(profile);
    EXPECT_EQ(profile.Message().rfind("shop.icc ", 0), 0u) << profile.Message();
    EXPECT_NE(profile.Message().find(c.message), std::string::npos) << profile.Message();
  }
  EXPECT_TRUE(OutputProfile::FromBytes(sound, "shop.icc"));
}

// The file is PDF 1.3 and the same for the same drawing and settings; its date is the
// settings'.
TEST(PdfxFile, SameDrawingSameBytes) {
  const OutputProfile profile = DefaultProfile();
  const auto file = [&](const std::string& date) {
    PrintDrawing drawing(profile, false, TextOutline);
    drawing.Dot({8.5f, 14.5f}, 0.12f, 3);
    return PdfxFile(drawing, profile, {CanvasBox{100, 300, 280, 480}, 0, "ZEK-LOGO", date});
  };
  const std::string a = file("2023-11-14T22:13:20Z");
  EXPECT_EQ(a.rfind("%PDF-1.3\n", 0), 0u);
  EXPECT_EQ(a, file("2023-11-14T22:13:20Z"));
  EXPECT_NE(a.find("(D:20231114221320Z)"), std::string::npos);
  EXPECT_NE(a, file("1970-01-01T00:00:00Z"));
}

}  // namespace
}  // namespace zek::test
