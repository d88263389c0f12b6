/*
 * Looks up the kit's English texts in the Bokmål catalogue and falls back on the English, noting
 * each such text in a set that a mutex guards, because the lookups are const and one object may
 * serve several threads.
 */
#include "kit/kit_words.h"

#include <span>

#include "base/fixed_chars.h"
#include "base/text_catalogue.h"

namespace zek {

std::string KitWords::operator()(std::string_view english) const {
  if (!bokmal_) return std::string(english);
  // Built once, at the first Bokmål lookup, and shared by all objects; the language makes this
  // initialisation thread-safe.
  static const TextCatalogue catalogue(BokmalCatalogue());
  if (const std::optional<std::string_view> found = catalogue.Find(english)) return std::string(*found);
  const std::lock_guard lock(mutex_);
  if (!missing_.contains(english)) missing_.emplace(english);
  return std::string(english);
}

std::string KitWords::operator()(std::string_view english, std::initializer_list<std::string> values) const {
  return FilledText((*this)(english), std::span<const std::string>(values.begin(), values.size()));
}

std::string KitWords::Number(double value, int decimals) const {
  char text[32];
  const auto [end, error] = FixedChars(text, text + sizeof text, value, decimals);
  std::string number(text, error == std::errc() ? end : text);
  if (bokmal_)
    for (char& c : number)
      if (c == '.') c = ',';
  return number;
}

std::vector<std::string> KitWords::Missing() const {
  const std::lock_guard lock(mutex_);
  return {missing_.begin(), missing_.end()};
}

}  // namespace zek
