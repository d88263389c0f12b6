#include "serve/page_words.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zek {

namespace {

// A compiled catalogue: a header of 32-bit words in the writer's byte order (the magic
// number tells which), then two tables of (length, offset) pairs, one for the original
// texts and one for their translations, the originals sorted.
std::vector<std::pair<std::string_view, std::string_view>> ReadCompiled(std::string_view mo) {
  std::vector<std::pair<std::string_view, std::string_view>> texts;
  if (mo.size() < 28) return texts;
  const auto word = [&](size_t at, bool swapped) -> std::uint32_t {
    std::uint32_t w = 0;
    std::memcpy(&w, mo.data() + at, 4);
    return swapped ? __builtin_bswap32(w) : w;
  };
  const std::uint32_t magic = word(0, false);
  if (magic != 0x950412de && magic != 0xde120495) return texts;
  const bool swapped = magic == 0xde120495;
  const std::uint32_t count = word(8, swapped), originals = word(12, swapped), translations = word(16, swapped);
  const auto entry = [&](std::uint32_t table, std::uint32_t i, std::string_view& text) {
    const std::uint64_t at = table + 8ull * i;
    if (at + 8 > mo.size()) return false;
    const std::uint32_t length = word(at, swapped), offset = word(at + 4, swapped);
    if (std::uint64_t{offset} + length > mo.size()) return false;
    text = mo.substr(offset, length);
    return true;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!entry(originals, i, original) || !entry(translations, i, translation)) break;
    // The header (the empty msgid), and texts with plural forms, which the page has not.
    if (original.empty() || original.find('\0') != std::string_view::npos || translation.empty()) continue;
    texts.emplace_back(original, translation);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

}  // namespace

PageWords::PageWords(PageLanguage language, std::string_view catalogue)
    : language_(language), texts_(ReadCompiled(catalogue)) {}

const PageWords& PageWords::Of(PageLanguage language) {
  static const PageWords english(PageLanguage::English, {});
  static const PageWords bokmal(PageLanguage::Bokmal, CompiledCatalogue(PageLanguage::Bokmal));
  return language == PageLanguage::Bokmal ? bokmal : english;
}

std::string_view PageWords::Code() const { return language_ == PageLanguage::Bokmal ? "nb" : "en"; }

std::string_view PageWords::operator()(std::string_view english) const {
  if (language_ == PageLanguage::English) return english;
  const auto found = std::lower_bound(texts_.begin(), texts_.end(), english,
                                      [](const auto& text, std::string_view key) { return text.first < key; });
  if (found != texts_.end() && found->first == english) return found->second;
  const std::lock_guard lock(mutex_);
  if (!missing_.contains(english)) missing_.emplace(english);
  return english;
}

std::string PageWords::operator()(std::string_view english, std::span<const std::string> values) const {
  const std::string_view text = (*this)(english);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string number(text.substr(i + 1, close - i - 1));
        char* end = nullptr;
        const unsigned long n = std::strtoul(number.c_str(), &end, 10);
        if (*end == '\0' && n >= 1 && n <= values.size()) {
          out += values[n - 1];
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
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
    if ((bokmal || primary == "en") && q > best) {
      best = q;
      chosen = bokmal ? PageLanguage::Bokmal : PageLanguage::English;
    }
  }
  return chosen;
}

}  // namespace zek
