#pragma once
#include <initializer_list>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_catalogue.h"

namespace zek {

// The languages of the page: English, in which its texts are written, and Norwegian
// Bokmål, the language of the logo's second wording, whose texts come from the gettext
// catalogue po/nb.po (compiled by msgfmt when the program is built, and built into it).
enum class PageLanguage { English, Bokmal };

// The texts of one language, looked up by their English text (the catalogue's msgid).
// Reading a catalogue takes no locale of the process's, so the server's threads each
// answer in the language of their request at once.
class PageWords {
 public:
  static const PageWords& Of(PageLanguage language);

  PageLanguage Language() const { return language_; }
  // "en" or "nb", as lang= and the page's lang attribute name it.
  std::string_view Code() const;
  // The text in this language; the English text itself where the catalogue has none.
  std::string_view operator()(std::string_view english) const;
  // The same with {1}, {2} ... replaced by `values` in order.
  std::string operator()(std::string_view english, std::span<const std::string> values) const;
  std::string operator()(std::string_view english, std::initializer_list<std::string> values) const {
    return (*this)(english, std::span<const std::string>(values.begin(), values.size()));
  }

  // The texts asked for in a language other than English that its catalogue lacks: a
  // text of the page that no translator saw (the tests look).
  std::vector<std::string> Missing() const;

  // From a compiled catalogue's bytes; a catalogue that is no .mo file has no texts.
  PageWords(PageLanguage language, std::string_view catalogue);

 private:
  PageLanguage language_;
  TextCatalogue texts_;
  mutable std::mutex mutex_;
  mutable std::set<std::string, std::less<>> missing_;
};

// Marks a text of the page for the catalogue where it stands in a table, to be looked up
// by PageWords when it is shown.
constexpr std::string_view PageText(std::string_view english) { return english; }

// The page's language: `lang` when the address gives "en" or "nb", else the first of the
// request's Accept-Language that the page has (nb, and no and nn, which read Bokmål; en),
// by their q-values; English when none is.
PageLanguage ChoosePageLanguage(std::string_view acceptLanguage);
bool ReadPageLanguage(std::string_view lang, PageLanguage& language);

// The language's compiled catalogue (a .mo file): BokmalCatalogue for Bokmål.
std::string_view CompiledCatalogue(PageLanguage language);

}  // namespace zek
