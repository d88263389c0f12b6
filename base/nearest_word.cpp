#include "base/nearest_word.h"

#include <algorithm>

#include "base/ignoring_case.h"

namespace zek {

size_t EditDistance(std::string_view from, std::string_view to) {
  // One row of the table at a time: row[j] is the distance from the first i characters of
  // `from` to the first j of `to`.
  std::vector<size_t> row(to.size() + 1);
  for (size_t j = 0; j <= to.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= from.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= to.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

std::optional<std::string> NearestWord(std::string_view word, const std::vector<std::string_view>& known,
                                       size_t most) {
  std::optional<std::string> nearest;
  size_t nearestDistance = most + 1;
  const std::string lower = LowerCased(word);
  for (const std::string_view candidate : known) {
    const size_t distance = EditDistance(lower, LowerCased(candidate));
    if (distance < nearestDistance && distance < candidate.size()) {
      nearest = std::string(candidate);
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace zek
