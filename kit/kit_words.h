#pragma once
#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "logo/logo_options.h"

namespace zek {

// The kit's texts in the language of its wording: English, in which they are written, or
// Norwegian Bokmål for the second wording, from the program's catalogue (po/nb.po), which
// the page's texts come from too.
class KitWords {
 public:
  explicit KitWords(LogoLanguage language) : bokmal_(language == LogoLanguage::Local) {}

  // The text in the kit's language; the English text itself where the catalogue has none.
  std::string operator()(std::string_view english) const;
  // The same with {1}, {2} ... replaced by `values` in order.
  std::string operator()(std::string_view english, std::initializer_list<std::string> values) const;
  // A number with `decimals` decimals, its decimal sign the language's ("2.5", "2,5").
  std::string Number(double value, int decimals) const;

  // The texts asked for in Bokmål that the catalogue lacks (the tests look).
  std::vector<std::string> Missing() const;

 private:
  bool bokmal_;
  mutable std::mutex mutex_;
  mutable std::set<std::string, std::less<>> missing_;
};

// Marks a text of the kit for the catalogue where it stands in a table, to be looked up by
// KitWords when it is written.
constexpr const char* KitText(const char* english) { return english; }

}  // namespace zek
