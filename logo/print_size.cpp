#include "logo/print_size.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>

#include "logo/outline_tables.h"
#include "logo/page_frame.h"
#include "textcircle/arc_text.h"

namespace zek {

namespace {

constexpr double kMmPerPoint = 25.4 / 72;
// Helvetica-Bold's capital height and its thinnest (horizontal) stems, in thousandths of
// the type size, as its font metrics give them.
constexpr double kCapitalHeight = 0.718;
constexpr double kThinnestStem = 0.118;

// Rounded to `decimals` places, but a size short of `minimum` never reads as it.
std::string Mm(double mm, int decimals, double minimum) {
  const double scale = std::pow(10, decimals);
  double shown = std::round(mm * scale) / scale;
  if (mm < minimum && shown >= minimum) shown = std::floor(mm * scale) / scale;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, shown);
  return text;
}

// A logo unit of the outline tables in mm, for a radius in cm.
double LogoUnitMm(float radius) { return 2.54 * OutlineScale(radius) / 500 * 10; }

// The monogram letters' height in logo units: from the lowest to the highest point of the
// table.
double MonogramHeightUnits() {
  int low = 0, high = 0;
  bool first = true;
  for (const TablePoint& p : MonogramTable) {
    if (p.x < 0) continue;  // the ends of the letters
    low = first ? p.y : std::min(low, p.y);
    high = first ? p.y : std::max(high, p.y);
    first = false;
  }
  return high - low;
}
// The monogram's thinnest stroke in logo units: the E's middle bar.
constexpr double kMonogramThinnestUnits = 124;

struct Part {
  const char* said;  // "the wording's capitals are %s mm tall"
  double minimum;
  int decimals;
  std::function<double(const LogoOptions&)> mm;
};

template <size_t N>
std::vector<std::string> Warnings(const LogoOptions& options, const Part (&parts)[N]) {
  std::vector<std::string> warnings;
  for (const Part& part : parts) {
    const double mm = part.mm(options);
    if (mm >= part.minimum) continue;
    // The radius from which the part is large enough, in the tenths of a cm that the
    // radius is asked in; the sizes grow with the radius.
    LogoOptions larger = options;
    int tenths = static_cast<int>(std::floor(options.Radius * 10)) + 1;
    for (; tenths < 100; ++tenths) {
      larger.Radius = static_cast<float>(tenths) / 10;
      if (part.mm(larger) >= part.minimum) break;
    }
    char size[96];
    std::snprintf(size, sizeof size, part.said, Mm(mm, part.decimals, part.minimum).c_str());
    char limit[32];
    std::snprintf(limit, sizeof limit, "%.1f", tenths / 10.0);
    warnings.push_back(std::string(size) + "; print shops ask for " + Mm(part.minimum, part.decimals, 0) +
                       " mm, from radius " + limit + " cm");
  }
  return warnings;
}

}  // namespace

std::vector<std::string> PrintSizeWarnings(const LogoOptions& options) {
  const Part markParts[] = {
      {"the monogram's capitals are %s mm tall", SmallestCapitalsMm, 1,
       [](const LogoOptions& o) { return MonogramHeightUnits() * LogoUnitMm(o.Radius); }},
      {"the monogram's thinnest strokes are %s mm wide", NarrowestElementMm, 2,
       [](const LogoOptions& o) { return kMonogramThinnestUnits * LogoUnitMm(o.Radius); }},
  };
  if (options.Mark) return Warnings(options, markParts);
  if (options.Language == LogoLanguage::None) return {};
  const auto typeMm = [](const LogoOptions& o) { return WordingFontSize(o.Radius, o.WordingSizeFactor) * kMmPerPoint; };
  const Part parts[] = {
      {"the wording's capitals are %s mm tall", SmallestCapitalsMm, 1,
       [&](const LogoOptions& o) { return typeMm(o) * kCapitalHeight; }},
      {"the wording's thinnest strokes are %s mm wide", NarrowestElementMm, 2,
       [&](const LogoOptions& o) { return typeMm(o) * kThinnestStem; }},
      // The composition's dots: 2.5 times a fifth of 1.27 type sizes, in cm.
      {"the separator dots are %s mm across", NarrowestElementMm, 2,
       [](const LogoOptions& o) {
         return 2.5 * (WordingFontSize(o.Radius, o.WordingSizeFactor) * 1.27 / 72 / 5) * 10;
       }},
  };
  return Warnings(options, parts);
}

}  // namespace zek
