/*
 * Checks the lines that a member gives for their own items and writes the mail signature from
 * them, as HTML and as plain text. The checks decode each line from UTF-8 and let through only
 * printable characters up to U+00FF, then leave the fit on the card to CheckCardLines. The
 * signature functions check nothing themselves, so CheckMemberLines has to come first. Both take
 * their lines from one helper and so agree in content and order.
 */
#include "kit/member_items.h"

#include <optional>

#include "base/markup_text.h"
#include "kit/business_card.h"
#include "kit/kit_words.h"
#include "logo/option_rules.h"

namespace zek {

namespace {

// The code points of UTF-8 `text`, or nothing when its bytes are not UTF-8 (an overlong
// form, a surrogate, a sequence cut short).
std::optional<std::u32string> CodePoints(const std::string& text) {
  std::u32string points;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three and 11110 four.
    // Anything else from 0x80 up, such as a stray continuation byte, gives 0 and is refused. The
    // bytes C3 A9 have length 2; the lead keeps 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 = 0xE9, "é".
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 2) return std::nullopt;
      point = (point << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // which is below 0x80, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    points += point;
    i += length;
  }
  return points;
}

std::string Hex(char32_t point) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  // Four digits up to U+FFFF and six above, with leading zeros: 0xE9 gives "U+00E9" and 0x1F600
  // gives "U+01F600".
  for (int shift = point > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += digits[(point >> shift) & 0xF];
  return "U+" + hex;
}

// Why `line` cannot be one of the member's lines, or nothing, in `words`' language; `what`
// names it.
Result<void> CheckLine(const KitWords& words, const std::string& what, const std::string& line) {
  // Counted in bytes before decoding, so an "é" counts as two. An empty line passes, which lets
  // the role and contact lines be left out.
  if (line.size() > LongestMemberLine)
    return Fault{words("{1} is {2} bytes long; it may be {3} at most",
                       {what, std::to_string(line.size()), std::to_string(LongestMemberLine)})};
  const std::optional<std::u32string> points = CodePoints(line);
  if (!points) return Fault{words("{1} is not UTF-8 text", {what})};
  for (const char32_t point : *points) {
    // This covers line breaks too, so a line stays one line in each item.
    if (point < 0x20 || (point >= 0x7F && point < 0xA0))
      return Fault{words("{1} holds a control character ({2})", {what, Hex(point)})};
    if (point > 0xFF)
      return Fault{words("{1} holds a character that the card's font does not draw ({2}); it draws the Latin "
                         "letters of Western European languages",
                         {what, Hex(point)})};
  }
  return {};
}

// The member's lines, in the order the items give them, after the name and the role:
// the organisation, then the contact lines.
std::vector<std::string> LinesAfterName(const MemberLines& member, const std::string& organisation) {
  // Empty entries are skipped, so that a missing role leaves no blank row.
  std::vector<std::string> lines;
  if (!member.Role.empty()) lines.push_back(member.Role);
  if (!organisation.empty()) lines.push_back(organisation);
  for (const std::string& line : member.Contact)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// The first 256 code points have the same numbers as Latin-1's bytes, so each is stored as it is:
// C3 A9 becomes the single byte E9. Control characters pass here.
Result<std::string> Latin1Of(const std::string& utf8) {
  const std::optional<std::u32string> points = CodePoints(utf8);
  if (!points) return Fault{"not UTF-8 text"};
  std::string latin1;
  for (const char32_t point : *points) {
    if (point > 0xFF) return Fault{"the character " + Hex(point) + " is not Latin-1"};
    latin1 += static_cast<char>(point);
  }
  return latin1;
}

// `language` is the card's wording and `told` the language of the messages. The first fault found
// is returned. Empty contact lines count towards the maximum, although the signature leaves them
// out.
Result<void> CheckMemberLines(const MemberLines& member, LogoLanguage language, LogoLanguage told) {
  const KitWords words(told);
  if (member.Name.empty()) return Fault{words("the member's name is missing")};
  if (member.Contact.size() > MaximumContactLines)
    return Fault{words("{1} contact lines are given; the card holds {2}",
                       {std::to_string(member.Contact.size()), std::to_string(MaximumContactLines)})};
  if (Result<void> checked = CheckLine(words, words("the name"), member.Name); !checked) return checked;
  if (Result<void> checked = CheckLine(words, words("the role"), member.Role); !checked) return checked;
  for (size_t i = 0; i < member.Contact.size(); ++i)
    if (Result<void> checked = CheckLine(words, words("contact line {1}", {std::to_string(i + 1)}), member.Contact[i]);
        !checked)
      return checked;
  return CheckCardLines(member, std::string(WordingName(language)), told);
}

std::string LanguageTagOf(LogoLanguage language) { return language == LogoLanguage::Local ? "nb-NO" : "en-GB"; }

// The styles stand on the elements because many mail programs drop style sheets. The picture's
// size is given both as attributes and as CSS, since some programs heed only one of them. The
// language tag goes in unescaped.
std::string SignatureHtml(const MemberLines& member, const SignatureSettings& settings) {
  const std::string size = std::to_string(settings.CssPixels);
  const std::string alt = MarkupEscaped("ZEK logo: " + settings.Organisation);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"" + settings.LanguageTag +
      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + MarkupEscaped(member.Name) +
      "</title>\n</head>\n<body>\n"
      "<table role=\"presentation\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
      "style=\"border-collapse:collapse;font-family:Arial,Helvetica,sans-serif;font-size:13px;line-height:18px;"
      "color:#222222;\">\n<tr>\n"
      "<td valign=\"top\" style=\"padding:0 12px 0 0;vertical-align:top;\"><img src=\"" +
      MarkupEscaped(settings.Picture) + "\" width=\"" + size + "\" height=\"" + size + "\" alt=\"" + alt +
      "\" style=\"display:block;width:" + size + "px;height:" + size +
      "px;border:0;\"></td>\n"
      "<td valign=\"top\" style=\"padding:0 0 0 12px;vertical-align:top;border-left:2px solid #418200;\">"
      "<strong style=\"font-size:15px;color:#000000;\">" +
      MarkupEscaped(member.Name) + "</strong>";
  // The break comes before each line, so the name is followed by one and the last line leaves none
  // behind.
  for (const std::string& line : LinesAfterName(member, settings.Organisation)) html += "<br>" + MarkupEscaped(line);
  html += "</td>\n</tr>\n</table>\n</body>\n</html>\n";
  return html;
}

std::string SignatureText(const MemberLines& member, const std::string& organisation) {
  // Two hyphens and a space alone on a line are how mail programs recognise a signature, so the
  // trailing space must stay. This is plain text, so nothing is escaped.
  std::string text = "-- \n" + member.Name + "\n";
  for (const std::string& line : LinesAfterName(member, organisation)) text += line + "\n";
  return text;
}

}  // namespace zek
