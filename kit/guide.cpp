#include "kit/guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/geometry.h"
#include "logo/composition.h"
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

class Sheet {
 public:
  explicit Sheet(DrawingDestination& d) : d_(d) {}

  void Text(double x, double y, const std::string& text, float size, bool bold = false, float grey = 0) {
    d_.SetGrey(grey);
    d_.Text(text, At(x, y), At(x, y), 0, size, bold ? Font::HelveticaBold : Font::Helvetica);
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

std::string Cm(double cm) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", cm);
  return text;
}

std::string SmallestSize(const GuideFacts& facts) {
  return "The logo prints well from a radius of " + Cm(facts.SmallestRadius) + " cm (" +
         Cm(2 * facts.SmallestRadius) + " cm across); smaller, the wording's capitals fall under " +
         Cm(SmallestCapitalsMm) + " mm or its strokes under " + std::to_string(NarrowestElementMm).substr(0, 4) +
         " mm. On screens it may be smaller; below about 64 pixels use the mark (the icons).";
}

constexpr const char* kClearSpace =
    "Keep a clear space around the circle of at least a quarter of its radius on every side: no text, "
    "picture or edge within it.";

constexpr const char* kDoNot[] = {
    "Do not stretch or squeeze it: scale it as a whole.",
    "Do not recolour it: take one of the versions.",
    "Do not rotate it or set it along a curve.",
    "Do not put the colour version on a dark ground: take white or reversed.",
};

std::string ProfileAdvice(const GuideFacts& facts) {
  return "The print files were made for the profile " + facts.Profile +
         ". A print shop in Europe may ask for its own, for example a FOGRA39 profile (ISO Coated v2): "
         "make the kit again with zek-logo kit --icc=FILE.";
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
    if (!line.empty() && line.size() + 1 + word.size() > width) {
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

void DrawGuide(const GuideFacts& facts, DrawingDestination& destination) {
  Sheet sheet(destination);
  const double left = 1.8;
  double y = 2.2;
  sheet.Text(left, y, "The ZEK logo: how to use it", 20, true);
  y += 0.7;
  sheet.Text(left, y, facts.Logo.UpperWording + " " + facts.Logo.LowerWording, 9);

  // The versions on white, then those for dark grounds on the dark ground.
  const float radius = 1.45f;
  const double step = 3.6;
  y += 2.4;
  double x = left + radius;
  for (const GuideVersion& version : facts.Versions) {
    if (version.ForDarkGrounds) continue;
    sheet.Logo(facts.Logo, version.Colours, x, y, radius);
    sheet.Text(x - radius, y + radius + 0.5, version.Name, 8);
    x += step;
  }
  y += radius + 1.2;
  sheet.Box(0, y - 0.4, 21, 2 * radius + 1.6, kGround);
  y += radius + 0.2;
  x = left + radius;
  for (const GuideVersion& version : facts.Versions) {
    if (!version.ForDarkGrounds) continue;
    sheet.Logo(facts.Logo, version.Colours, x, y, radius);
    sheet.Text(x - radius, y + radius + 0.5, version.Name + ", for dark grounds", 8, false, 1);
    x += step;
  }
  // What not to do, shown once: the colour version on the dark ground.
  sheet.Logo(facts.Logo, LogoColours::Colours, 21 - left - radius, y, radius);
  sheet.Text(21 - left - 2 * radius, y + radius + 0.5, "not this: colour on dark", 8, false, 1);
  y += radius + 1.8;

  sheet.Text(left, y, "Colours", 12, true);
  y += 0.6;
  for (const GuideColour& colour : facts.Colours) {
    sheet.Text(left, y, colour.Name, 9, true);
    sheet.Text(left + 3.2, y, "sRGB " + HexColour(colour), 9);
    sheet.Text(left + 6.6, y, "CMYK " + InksOf(colour), 9);
    if (!colour.Spot.empty()) sheet.Text(left + 12.2, y, "spot colour " + colour.Spot, 9);
    y += 0.5;
  }
  for (const std::string& line : Wrapped(ProfileAdvice(facts), 110)) {
    sheet.Text(left, y, line, 8);
    y += 0.4;
  }

  y += 0.4;
  sheet.Text(left, y, "Size and clear space", 12, true);
  y += 0.6;
  for (const std::string& text : {SmallestSize(facts), std::string(kClearSpace)})
    for (const std::string& line : Wrapped(text, 100)) {
      sheet.Text(left, y, line, 9);
      y += 0.45;
    }

  y += 0.4;
  sheet.Text(left, y, "Do not", 12, true);
  y += 0.6;
  for (const char* rule : kDoNot) {
    sheet.Text(left, y, rule, 9);
    y += 0.45;
  }

  y += 0.4;
  sheet.Text(left, y, "Which file for what", 12, true);
  y += 0.6;
  // The list is set smaller when its lines at 8 points would run into the page's bottom
  // margin, so that none is lost whatever the kit holds.
  size_t lineCount = 0;
  for (const auto& entry : facts.Uses) lineCount += Wrapped(entry.second, 70).size();
  constexpr double kBottomMargin = 1.2, kLeading = 0.37;
  const double room = kSheetHeight - kBottomMargin - y;
  const double scale = lineCount == 0 ? 1 : std::min(1.0, room / (kLeading * static_cast<double>(lineCount)));
  const float size = static_cast<float>(8 * scale);
  for (const auto& [path, use] : facts.Uses) {
    sheet.Text(left, y, path, size, true);
    for (const std::string& line : Wrapped(use, 70)) {
      sheet.Text(left + 7.4, y, line, size);
      y += kLeading * scale;
    }
  }
}

std::string ReadmeText(const GuideFacts& facts) {
  std::string text = "THE ZEK LOGO KIT\n\n" + facts.Logo.UpperWording + " " + facts.Logo.LowerWording +
                     "\n\nZEK-LOGO-GUIDE.PDF shows the versions and says how to use the logo on one page.\n\n";
  const auto paragraph = [&text](const std::string& said) {
    for (const std::string& line : Wrapped(said, 78)) text += line + "\n";
    text += "\n";
  };
  text += "WHICH FILE FOR WHAT\n\n";
  for (const auto& [path, use] : facts.Uses) {
    text += path + "\n";
    for (const std::string& line : Wrapped(use, 74)) text += "    " + line + "\n";
  }
  text += "\nVERSIONS\n\n";
  for (const GuideVersion& version : facts.Versions)
    text += "    " + version.Name + (version.ForDarkGrounds ? ": for dark grounds only" : ": for light grounds") + "\n";
  text += "\nCOLOURS\n\n";
  for (const GuideColour& colour : facts.Colours)
    text += "    " + colour.Name + ": sRGB " + HexColour(colour) + ", CMYK " + InksOf(colour) +
            (colour.Spot.empty() ? "" : ", spot colour " + colour.Spot) + "\n";
  text += "\n";
  paragraph(ProfileAdvice(facts));
  text += "SIZE AND CLEAR SPACE\n\n";
  paragraph(SmallestSize(facts));
  paragraph(kClearSpace);
  text += "DO NOT\n\n";
  for (const char* rule : kDoNot) text += "    " + std::string(rule) + "\n";
  return text;
}

}  // namespace zek
