#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// The number of characters to insert, remove or change to turn `from` into `to`.
size_t EditDistance(std::string_view from, std::string_view to);

// The word of `known` nearest to `word`, ignoring the letter case, when it is within
// `most` edits and nearer than its own length (a short word is near everything): the
// suggestion of "did you mean ...?" for a command, an option or a query's name.
std::optional<std::string> NearestWord(std::string_view word, const std::vector<std::string_view>& known,
                                       size_t most = 2);

}  // namespace zek
