#include "kit/business_card.h"

#include <cstdio>
#include <vector>

#include "drawing/page_geometry.h"
#include "kit/kit_words.h"
#include "logo/composition.h"
#include "logo/fills.h"
#include "textcircle/text_width.h"

namespace zek {

namespace {

// One line of the card's back: its Latin-1 text, size in points and face.
struct CardLine {
  std::string What;  // "the name", as a refusal names it
  std::string Text;
  float Size;
  Font Face;
  bool Green = false;  // the organisation's, in the logo's dark green
  size_t Number = 0;    // a contact line's, from 1, for {1} in `What`
};

// The lines from the top: the name, the role, the organisation after a gap, the contact.
std::vector<CardLine> LinesOf(const MemberLines& member, const std::string& organisation) {
  const auto latin1 = [](const std::string& utf8) {
    Result<std::string> text = Latin1Of(utf8);
    return text ? std::move(text).Value() : std::string();
  };
  std::vector<CardLine> lines = {{KitText("the name"), latin1(member.Name), 10, Font::HelveticaBold}};
  if (!member.Role.empty()) lines.push_back({KitText("the role"), latin1(member.Role), 8, Font::Helvetica});
  lines.push_back({KitText("the organisation's name"), latin1(organisation), 7, Font::HelveticaBold, true});
  for (size_t i = 0; i < member.Contact.size(); ++i)
    if (!member.Contact[i].empty())
      lines.push_back({KitText("contact line {1}"), latin1(member.Contact[i]), 8, Font::Helvetica, false, i + 1});
  return lines;
}

// The width tables list plain letters: a Latin-1 letter is measured as its base letter (æ
// as "ae", ß as "B"), each as wide as it or wider; any other character as the widest.
std::string Measured(const std::string& latin1) {
  static const char* const kUpper[] = {"A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
                                       "D", "N", "O", "O", "O", "O", "O", "W", "O", "U", "U", "U", "U", "Y", "P", "B"};
  std::string plain;
  for (const char c : latin1) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 0xC0 && code < 0xE0) {
      plain += kUpper[code - 0xC0];
    } else if (code >= 0xE0) {
      std::string lower = kUpper[code - 0xE0];
      for (char& letter : lower) letter = static_cast<char>(letter - 'A' + 'a');
      plain += code == 0xF7 ? "W" : code == 0xFF ? "y" : lower;
    } else {
      plain += c;
    }
  }
  return plain;
}

double WidthCm(const CardLine& line) {
  // A hundredth more, for the letters measured by their base letters.
  return 1.01 * TextWidth(line.Size, Measured(line.Text), FontCodeOf(line.Face)).Cm;
}

CanvasBox TrimBox(const CardSize& size) { return {0, 0, size.WidthCm * PointsPerCm, size.HeightCm * PointsPerCm}; }

void DrawFront(LogoOptions logo, const CardSize& size, DrawingDestination& d) {
  // The logo's circle inside the safe zone, with room for the wording's letters, which
  // stand a little beyond it.
  logo.Radius = static_cast<float>(size.HeightCm / 2 - CardSafeMm / 10 - 0.15);
  logo.CentreX = static_cast<float>(size.WidthCm / 2);
  logo.CentreY = static_cast<float>(size.HeightCm / 2);
  DrawLogo(logo, d);
}

void DrawBack(const std::vector<CardLine>& lines, const CardSize& size, DrawingDestination& d) {
  const double left = CardSafeMm / 10;
  double baseline = size.HeightCm - CardSafeMm / 10;  // above the card's foot, going down
  for (size_t i = 0; i < lines.size(); ++i) {
    const CardLine& line = lines[i];
    const double gap = line.Green ? 0.25 : 0;  // the organisation stands apart
    // The first line's accents ("Å") stand about an em above its baseline.
    baseline -= (i == 0 ? 1.0 : 1.3) * line.Size / PointsPerCm + gap;
    if (line.Green)
      d.SetRgbColour(EmblemGreen[0], EmblemGreen[1], EmblemGreen[2]);
    else
      d.SetGrey(0);
    // The page's points are measured down from its top edge, PageHeight above the card's foot.
    const PagePoint at{static_cast<float>(left), static_cast<float>(PageHeight - baseline)};
    d.Text(line.Text, at, at, 0, line.Size, line.Face);
    if (line.Green) baseline -= 0.15;
  }
  d.SetGrey(0);
}

}  // namespace

Result<void> CheckCardLines(const MemberLines& member, const std::string& organisation, LogoLanguage told) {
  const KitWords words(told);
  const std::vector<CardLine> lines = LinesOf(member, organisation);
  for (const CardSize& size : CardSizes) {
    const double room = size.WidthCm - 2 * CardSafeMm / 10;
    for (const CardLine& line : lines) {
      const double width = WidthCm(line);
      if (width <= room) continue;
      return Fault{words("{1} is {2} cm long in {3}-point letters, and the {4} card has {5} cm for it; shorten it",
                         {words(line.What, {std::to_string(line.Number)}), words.Number(width, 1),
                          words.Number(line.Size, line.Size == static_cast<int>(line.Size) ? 0 : 1), size.Word,
                          words.Number(room, 1)})};
    }
  }
  return {};
}

Result<std::string> BusinessCard(const LogoOptions& logo, const MemberLines& member, const std::string& organisation,
                                 const CardSize& size, const RenderSettings& settings) {
  RenderSettings print = settings;
  print.BleedMm = CardBleedMm;
  const std::vector<CardLine> lines = LinesOf(member, organisation);
  return RenderPagePrintFile(
      TrimBox(size), [logo, size](DrawingDestination& d) { DrawFront(logo, size, d); },
      [lines, size](DrawingDestination& d) { DrawBack(lines, size, d); }, "ZEK business card", print);
}

}  // namespace zek
