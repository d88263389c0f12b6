#include "kit/guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/extent.h"
#include "drawing/geometry.h"
#include "kit/kit_words.h"
#include "logo/composition.h"
#include "logo/option_rules.h"
#include "logo/print_size.h"

namespace zek {

namespace {

// The guide's page is A4, taller than the page frame's page: positions are given in cm
// from the sheet's top-left corner and moved into the frame here.
constexpr double kSheetHeight = 29.7;
PagePoint At(double x, double yFromTop) {
  return {static_cast<float>(x), static_cast<float>(yFromTop - (kSheetHeight - PageHeight))};
}

// A dark ground for the versions made for one, neither of the logo's colours.
constexpr float kGround[3] = {8, 11, 14};

// Home printers leave this much of every edge unprinted: nothing of the guide lies in it.
constexpr double kPrintableMarginCm = 1.0;
// The dark ground's band stops short of the margin, so that printers do not clip it unevenly.
constexpr double kBandInsetCm = 1.2;

// The Latin-1 text that the page's fonts set, from UTF-8 (the catalogue's).
std::string Latin1(const std::string& utf8) {
  std::string latin1;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0xC0 && byte < 0xC4 && i + 1 < utf8.size())
      latin1 += static_cast<char>(((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu));
    else if (byte < 0x80)
      latin1 += static_cast<char>(byte);
  }
  return latin1;
}

class Sheet {
 public:
  explicit Sheet(DrawingDestination& d) : d_(d) {}

  void Text(double x, double y, const std::string& text, float size, bool bold = false, float grey = 0) {
    d_.SetGrey(grey);
    d_.Text(Latin1(text), At(x, y), At(x, y), 0, size, bold ? Font::HelveticaBold : Font::Helvetica);
  }
  void Box(double x, double y, double width, double height, const float rgb[3]) {
    d_.SetRgbColour(rgb[0], rgb[1], rgb[2]);
    d_.BeginPath(At(x, y));
    d_.LineTo(At(x + width, y), 0, LineCap::Butt);
    d_.LineTo(At(x + width, y + height), 0, LineCap::Butt);
    d_.LineTo(At(x, y + height), 0, LineCap::Butt);
    d_.FillPath({});
    d_.SetGrey(0);
  }
  // The logo of `logo` in `colours`, its circle `radius` cm centred at (x, y).
  void Logo(const LogoOptions& logo, LogoColours colours, double x, double y, float radius) {
    LogoOptions placed = logo;
    placed.ColourScheme = colours;
    placed.Radius = radius;
    placed.CentreX = static_cast<float>(x);
    placed.CentreY = static_cast<float>(kSheetHeight - y);
    DrawLogo(placed, d_);
    d_.SetGrey(0);
  }

 private:
  DrawingDestination& d_;
};

std::string Percent(double amount) { return std::to_string(static_cast<int>(std::lround(amount * 100))); }

std::string InksOf(const GuideColour& colour) {
  return "C " + Percent(colour.Cyan) + "  M " + Percent(colour.Magenta) + "  Y " + Percent(colour.Yellow) + "  K " +
         Percent(colour.Black);
}

std::string SmallestSize(const GuideFacts& facts, const KitWords& words) {
  return words(
      "The logo prints well from a radius of {1} cm ({2} cm across); smaller, the wording's capitals fall under "
      "{3} mm or its strokes under {4} mm. On screens it may be smaller; below about 64 pixels use the mark (the "
      "icons).",
      {words.Number(facts.SmallestRadius, 1), words.Number(2 * facts.SmallestRadius, 1),
       words.Number(SmallestCapitalsMm, 1), words.Number(NarrowestElementMm, 2)});
}

constexpr const char* kClearSpace = KitText(
    "Keep a clear space around the circle of at least a quarter of its radius on every side: no text, "
    "picture or edge within it.");

constexpr const char* kDoNot[] = {
    KitText("Do not stretch or squeeze it: scale it as a whole."),
    KitText("Do not recolour it: take one of the versions."),
    KitText("Do not rotate it or set it along a curve."),
    KitText("Do not put the colour version on a dark ground: take white or reversed."),
};

std::string ProfileAdvice(const GuideFacts& facts, const KitWords& words) {
  return words(
      "The print files were made for the profile {1}. A print shop in Europe may ask for its own, for example a "
      "FOGRA39 profile (ISO Coated v2): make the kit again with zek-logo kit --icc=FILE.",
      {facts.Profile});
}

// The characters of UTF-8 text.
size_t Characters(const std::string& utf8) {
  size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// `text` broken into lines of at most `width` characters.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && Characters(line) + 1 + Characters(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string HexColour(const GuideColour& colour) {
  char text[8];
  const auto byte = [](float over63) { return static_cast<int>(std::lround(over63 * 255.0 / 63.0)); };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.Red), byte(colour.Green), byte(colour.Blue));
  return text;
}

namespace {

// Lays the guide out into `destination`, the list of files at `listScale` of its full size
// (its type and its lines' distance), and gives the last line's baseline, in cm from the
// sheet's top, and the list's lines.
struct GuideEnd {
  double Baseline = 0;
  int FileLines = 0;
};
GuideEnd LayOutGuide(const GuideFacts& facts, const KitWords& words, DrawingDestination& destination,
                     double listScale) {
  const double fileStep = 0.36 * listScale;
  const float fileSize = static_cast<float>(7.5 * listScale);
  Sheet sheet(destination);
  const double left = 1.8;
  double y = 2.2;
  sheet.Text(left, y, words("The ZEK logo: how to use it"), 20, true);
  y += 0.7;
  sheet.Text(left, y, std::string(WordingName(facts.Logo.Language)), 9);

  // The versions on white, then those for dark grounds on the dark ground.
  const float radius = 1.2f;
  const double step = 4.2;
  y += radius + 0.8;
  double x = left + radius;
  for (const GuideVersion& version : facts.Versions) {
    if (version.ForDarkGrounds) continue;
    sheet.Logo(facts.Logo, version.Colours, x, y, radius);
    sheet.Text(x - radius, y + radius + 0.5, words(version.Name), 8);
    x += step;
  }
  y += radius + 1.2;
  sheet.Box(kBandInsetCm, y - 0.4, 21 - 2 * kBandInsetCm, 2 * radius + 1.6, kGround);
  y += radius + 0.2;
  x = left + radius;
  for (const GuideVersion& version : facts.Versions) {
    if (!version.ForDarkGrounds) continue;
    sheet.Logo(facts.Logo, version.Colours, x, y, radius);
    sheet.Text(x - radius, y + radius + 0.5, words("{1}, for dark grounds", {words(version.Name)}), 8, false, 1);
    x += step;
  }
  // What not to do, shown once after them: the colour version on the dark ground.
  sheet.Logo(facts.Logo, LogoColours::Colours, x, y, radius);
  sheet.Text(x - radius, y + radius + 0.5, words("not this: colour on dark"), 8, false, 1);
  y += radius + 1.7;

  sheet.Text(left, y, words("Colours"), 12, true);
  y += 0.6;
  for (const GuideColour& colour : facts.Colours) {
    sheet.Text(left, y, words(colour.Name), 9, true);
    sheet.Text(left + 3.2, y, "sRGB " + HexColour(colour), 9);
    sheet.Text(left + 6.6, y, "CMYK " + InksOf(colour), 9);
    if (!colour.Spot.empty()) sheet.Text(left + 12.2, y, words("spot colour {1}", {colour.Spot}), 9);
    y += 0.5;
  }
  for (const std::string& line : Wrapped(ProfileAdvice(facts, words), 110)) {
    sheet.Text(left, y, line, 8);
    y += 0.4;
  }

  y += 0.4;
  sheet.Text(left, y, words("Size and clear space"), 12, true);
  y += 0.6;
  for (const std::string& text : {SmallestSize(facts, words), words(kClearSpace)})
    for (const std::string& line : Wrapped(text, 100)) {
      sheet.Text(left, y, line, 9);
      y += 0.45;
    }

  y += 0.4;
  sheet.Text(left, y, words("Do not"), 12, true);
  y += 0.6;
  for (const char* rule : kDoNot) {
    sheet.Text(left, y, words(rule), 9);
    y += 0.45;
  }

  y += 0.4;
  sheet.Text(left, y, words("Which file for what"), 12, true);
  GuideEnd end;
  for (const auto& [path, use] : facts.Uses) {
    y += end.FileLines == 0 ? 0.6 : fileStep;
    sheet.Text(left, y, path, fileSize, true);
    const std::vector<std::string> lines = Wrapped(use, static_cast<size_t>(84 / listScale));
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) y += fileStep;
      sheet.Text(left + 6.4, y, lines[i], fileSize);
      ++end.FileLines;
    }
  }
  end.Baseline = y;
  return end;
}

}  // namespace

void DrawGuide(const GuideFacts& facts, DrawingDestination& destination) {
  // The list of files is set smaller, down to 70 % of its size, while the page
  // would otherwise run into the bottom margin; the letters' descenders reach 2 mm below
  // their baseline.
  const KitWords words(facts.Logo.Language);
  constexpr double kDescender = 0.2, kSmallest = 0.7;
  const double lowest = kSheetHeight - kPrintableMarginCm - kDescender;
  double scale = 1;
  for (; scale > kSmallest; scale -= 0.025) {
    DrawingExtent measure;
    if (LayOutGuide(facts, words, measure, scale).Baseline <= lowest) break;
  }
  LayOutGuide(facts, words, destination, std::max(scale, kSmallest));
}

std::string ReadmeText(const GuideFacts& facts) {
  const KitWords words(facts.Logo.Language);
  std::string text = words("THE ZEK LOGO KIT") + "\n\n" + std::string(WordingName(facts.Logo.Language)) + "\n\n";
  const auto paragraph = [&text](const std::string& said) {
    for (const std::string& line : Wrapped(said, 78)) text += line + "\n";
    text += "\n";
  };
  paragraph(words("ZEK-LOGO-GUIDE.PDF shows the versions and says how to use the logo on one page."));
  text += words("WHICH FILE FOR WHAT") + "\n\n";
  for (const auto& [path, use] : facts.Uses) {
    text += path + "\n";
    for (const std::string& line : Wrapped(use, 74)) text += "    " + line + "\n";
  }
  text += "\n" + words("VERSIONS") + "\n\n";
  for (const GuideVersion& version : facts.Versions)
    text += "    " +
            words(version.ForDarkGrounds ? KitText("{1}: for dark grounds only") : KitText("{1}: for light grounds"),
                  {words(version.Name)}) +
            "\n";
  text += "\n" + words("COLOURS") + "\n\n";
  for (const GuideColour& colour : facts.Colours)
    for (const std::string& line :
         Wrapped(words(colour.Name) + ": sRGB " + HexColour(colour) + ", CMYK " + InksOf(colour) +
                     (colour.Spot.empty() ? "" : ", " + words("spot colour {1}", {colour.Spot})),
                 74))
      text += "    " + line + "\n";
  text += "\n";
  paragraph(ProfileAdvice(facts, words));
  text += words("SIZE AND CLEAR SPACE") + "\n\n";
  paragraph(SmallestSize(facts, words));
  paragraph(words(kClearSpace));
  text += words("DO NOT") + "\n\n";
  for (const char* rule : kDoNot) text += "    " + words(rule) + "\n";
  return text;
}

}  // namespace zek
