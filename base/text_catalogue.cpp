#include "base/text_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zek {

// A compiled catalogue: a header of 32-bit words in the writer's byte order (the magic
// number tells which), then two tables of (length, offset) pairs, one for the original
// texts and one for their translations, the originals sorted.
TextCatalogue::TextCatalogue(std::string_view mo) {
  if (mo.size() < 28) return;
  const auto word = [&](size_t at, bool swapped) -> std::uint32_t {
    std::uint32_t w = 0;
    std::memcpy(&w, mo.data() + at, 4);
    return swapped ? __builtin_bswap32(w) : w;
  };
  const std::uint32_t magic = word(0, false);
  if (magic != 0x950412de && magic != 0xde120495) return;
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
    // The header (the empty msgid), and texts with plural forms, which the program has not.
    if (original.empty() || original.find('\0') != std::string_view::npos || translation.empty()) continue;
    texts_.emplace_back(original, translation);
  }
  std::sort(texts_.begin(), texts_.end());
}

std::optional<std::string_view> TextCatalogue::Find(std::string_view english) const {
  const auto found = std::lower_bound(texts_.begin(), texts_.end(), english,
                                      [](const auto& text, std::string_view key) { return text.first < key; });
  if (found != texts_.end() && found->first == english) return found->second;
  return std::nullopt;
}

std::string FilledText(std::string_view text, std::span<const std::string> values) {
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

}  // namespace zek
