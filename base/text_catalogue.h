#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zek {

// The texts of a compiled gettext catalogue (a .mo file), looked up by their English text
// (the msgid). Reading one takes no locale of the process's, so threads that answer in
// different languages read at once.
class TextCatalogue {
 public:
  // From the catalogue's bytes; bytes that are no .mo file give no texts.
  explicit TextCatalogue(std::string_view mo);
  // The translation of `english`, or none when the catalogue has none.
  std::optional<std::string_view> Find(std::string_view english) const;

 private:
  std::vector<std::pair<std::string_view, std::string_view>> texts_;  // sorted by msgid
};

// `text` with {1}, {2} ... replaced by `values` in order; any other brace stays as it is.
std::string FilledText(std::string_view text, std::span<const std::string> values);

// The program's Norwegian Bokmål texts, po/nb.po compiled by msgfmt at build time and
// built into the program: the page's and the kit's.
std::string_view BokmalCatalogue();

}  // namespace zek
