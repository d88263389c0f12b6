#pragma once
#include <string>

#include "base/result.h"
#include "drawing/destination.h"
#include "kit/member_items.h"
#include "logo/logo_options.h"
#include "logo/render.h"

namespace zek {

// A member's business card as a print file of two pages, its front and its back: the logo
// on the front, the member's lines on the back, set in the wording's typeface (its bold for the name and the
// organisation), with CardBleedMm of bleed beyond the trimmed card and nothing that must
// not be cut closer than CardSafeMm to its edge.

struct CardSize {
  const char* Word;  // as the files are named: "85X55MM"
  double WidthCm, HeightCm;
};
inline constexpr CardSize CardSizes[] = {{"85X55MM", 8.5, 5.5}, {"3.5X2IN", 8.89, 5.08}};

inline constexpr double CardBleedMm = 3, CardSafeMm = 5;

// Whether every line fits inside the safe zone of every card size, and if not why,
// naming the line, its width and the room, in the language `told`. The lines are those
// CheckMemberLines takes.
Result<void> CheckCardLines(const MemberLines& member, const std::string& organisation,
                            LogoLanguage told = LogoLanguage::English);

// The card of `size`: the logo of `logo`, in its colours, centred on the front; the lines
// on the back.
Result<std::string> BusinessCard(const LogoOptions& logo, const MemberLines& member, const std::string& organisation,
                                 const CardSize& size, const RenderSettings& settings);

}  // namespace zek
