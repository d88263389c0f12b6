#pragma once
#include <string>
#include <vector>

#include "base/result.h"
#include "logo/logo_options.h"

namespace zek {

// A member's own items, made from the lines they give once: their name, their role and a
// few lines of contact (a telephone number, an e-mail address, a room). Nothing of them is
// kept beyond the files they are made into.

struct MemberLines {
  std::string Name;  // UTF-8, as every line
  std::string Role;
  std::vector<std::string> Contact;
  bool Given() const { return !Name.empty() || !Role.empty() || !Contact.empty(); }
};

inline constexpr size_t MaximumContactLines = 4;
// Of bytes a line holds at most, whatever the card makes of it.
inline constexpr size_t LongestMemberLine = 200;

// Whether the lines can be made into the items of the wording of `language`, and if not
// why, naming the line: a name is given (the other lines may be left out), at most
// MaximumContactLines of contact, each line UTF-8 without control characters, of at most
// LongestMemberLine bytes, of characters that the card's font draws (Latin-1's letters:
// æ, ø, å, é, ß ...), and short enough for the business cards. The reason is told in the
// language `told` (the page's, on the web).
Result<void> CheckMemberLines(const MemberLines& member, LogoLanguage language,
                              LogoLanguage told = LogoLanguage::English);

// The line's UTF-8 as Latin-1 bytes, as the drawing sets text, or why it cannot be: a
// character outside Latin-1, bytes that are not UTF-8.
Result<std::string> Latin1Of(const std::string& utf8);

// "en-GB" or "nb-NO": the language of the wording, as documents tag their text.
std::string LanguageTagOf(LogoLanguage language);

// The e-mail signature as HTML that mail programs keep: one table, styles on the elements
// themselves, the logo's picture `picture` (a file beside it, drawn at twice its size)
// shown `cssPixels` wide and high with the organisation's name as its alternative text, no
// script, no font from elsewhere. `organisation` is the wording's name.
struct SignatureSettings {
  std::string Organisation;
  std::string LanguageTag;
  std::string Picture;  // "ZEK-SIGNATURE-LOGO-192PX.PNG"
  int CssPixels = 96;
};
std::string SignatureHtml(const MemberLines& member, const SignatureSettings& settings);

// The same signature as plain text, after the "-- " line that mail programs know.
std::string SignatureText(const MemberLines& member, const std::string& organisation);

}  // namespace zek
