#pragma once
#include <string>
#include <vector>

#include "kit/letterhead.h"
#include "logo/logo_options.h"

namespace zek {

// Letter templates for office suites, beside the letterheads: a template (.OTT, .DOTX)
// that the suite opens as a new untitled letter, with a field or placeholder for each part
// of a letter (sender, recipient, date, subject, text, closing and the signer's name), a
// paragraph style of its own for each, the logo in the header of the first page alone and
// the organisation's name in every footer, in the wording's language. They are packages of
// XML parts, which the caller packs into a ZIP archive in their order.

// The placeholders' words in the wording's language.
struct LetterWords {
  std::string Sender, Recipient, Date, Subject, Body, Closing, Signer;
  std::string DateFormat;  // the date field's, as Office Open XML writes it: "d MMMM yyyy"
};
LetterWords LetterWordsOf(LogoLanguage language);

// The letterhead's paper, organisation, logo, title and language, and the places' words.
struct LetterTemplate {
  Letterhead Head;
  LetterWords Words;
};

std::vector<PackagePart> OttLetterTemplate(const LetterTemplate& letter);
std::vector<PackagePart> DotxLetterTemplate(const LetterTemplate& letter);

}  // namespace zek
