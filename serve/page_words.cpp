/*
 * Gives the page's texts in the language of a request, with the English text as the key.
 * ReadPageLanguage takes the address's choice and ChoosePageLanguage the browser's header; Of()
 * then yields the shared object for that language, whose call operator looks a text up. A text
 * that the catalogue lacks is shown in English and remembered for Missing().
 */
#include "serve/page_words.h"

#include <algorithm>

namespace zek {

PageWords::PageWords(PageLanguage language, std::string_view catalogue)
    : language_(language), texts_(catalogue) {}

std::string_view CompiledCatalogue(PageLanguage language) {
  return language == PageLanguage::Bokmal ? BokmalCatalogue() : std::string_view();
}

const PageWords& PageWords::Of(PageLanguage language) {
  // Built on the first call, which C++ guards against two threads at once, and kept to the
  // program's end, so the reference stays valid.
  static const PageWords english(PageLanguage::English, {});
  static const PageWords bokmal(PageLanguage::Bokmal, CompiledCatalogue(PageLanguage::Bokmal));
  return language == PageLanguage::Bokmal ? bokmal : english;
}

std::string_view PageWords::Code() const { return language_ == PageLanguage::Bokmal ? "nb" : "en"; }

std::string_view PageWords::operator()(std::string_view english) const {
  if (language_ == PageLanguage::English) return english;
  if (const std::optional<std::string_view> found = texts_.Find(english)) return *found;
  // A hit has returned by now; a miss writes to a set that the threads share. The view handed back
  // is the caller's own, so its text must outlive the result.
  const std::lock_guard lock(mutex_);
  if (!missing_.contains(english)) missing_.emplace(english);
  return english;
}

std::string PageWords::operator()(std::string_view english, std::span<const std::string> values) const {
  return FilledText((*this)(english), values);
}

std::vector<std::string> PageWords::Missing() const {
  const std::lock_guard lock(mutex_);
  return {missing_.begin(), missing_.end()};
}

bool ReadPageLanguage(std::string_view lang, PageLanguage& language) {
  if (lang == "en") language = PageLanguage::English;
  else if (lang == "nb") language = PageLanguage::Bokmal;
  else return false;
  return true;
}

PageLanguage ChoosePageLanguage(std::string_view acceptLanguage) {
  // The highest q among the ranges the page has; of equal ones, the first.
  double best = 0;
  PageLanguage chosen = PageLanguage::English;
  while (!acceptLanguage.empty()) {
    const size_t end = std::min(acceptLanguage.find(','), acceptLanguage.size());
    std::string_view range = acceptLanguage.substr(0, end);
    // The comma goes too, except at the end, where there is none to remove.
    acceptLanguage.remove_prefix(end == acceptLanguage.size() ? end : end + 1);
    double q = 1;
    if (const size_t semicolon = range.find(';'); semicolon != std::string_view::npos) {
      std::string_view parameter = range.substr(semicolon + 1);
      range = range.substr(0, semicolon);
      while (!parameter.empty() && parameter.front() == ' ') parameter.remove_prefix(1);
      if (parameter.starts_with("q=") || parameter.starts_with("Q=")) {
        const std::string value(parameter.substr(2));
        char* stop = nullptr;
        q = std::strtod(value.c_str(), &stop);
        if (stop == value.c_str() || q < 0 || q > 1) q = 0;
      }
    }
    while (!range.empty() && range.front() == ' ') range.remove_prefix(1);
    while (!range.empty() && range.back() == ' ') range.remove_suffix(1);
    std::string primary(range.substr(0, range.find('-')));
    for (char& c : primary) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool bokmal = primary == "nb" || primary == "no" || primary == "nn";
    // Strictly greater, so q=0 is never chosen and the first of equals stays: "en;q=0.5, nb;q=0.8"
    // gives Bokmål, "fr" alone leaves English.
    if ((bokmal || primary == "en") && q > best) {
      best = q;
      chosen = bokmal ? PageLanguage::Bokmal : PageLanguage::English;
    }
  }
  return chosen;
}

}  // namespace zek
