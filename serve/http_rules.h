#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace zek {

// The rules of HTTP/1.1 that are the server's and not its engine's, each a pure function.

// The text without the blanks and tabs around it, as a field's value or an item of a list
// stands.
std::string_view Trimmed(std::string_view text);

// A URL's %-escapes read (the path's); with `plusIsSpace`, + is a blank, as a form's query
// writes it. A % that starts no escape of two hex digits stays itself.
std::string UrlDecoded(std::string_view text, bool plusIsSpace);

// Whether a Host field's value is a host name or address with at most a port of digits up
// to 65535: "localhost", "127.0.0.1:8080", "[::1]:80", "" (which names no host).
bool HostFieldWellFormed(std::string_view value);

// A request target in absolute form ("http://logo.example.org/logo.svg?radius=4"), which a
// server takes as well as the origin form: its authority, which stands in for the Host
// field, and the origin form that it names ("/logo.svg?radius=4", "/" for none). Nothing
// for a target of another form or a malformed one: another scheme, a user's name before
// the host, no host, a query without a path.
struct AbsoluteTarget {
  std::string_view Authority;
  std::string_view OriginForm;
};
std::optional<AbsoluteTarget> AbsoluteFormOf(std::string_view target);

// Whether an If-None-Match field (a list of tags, weak ones with W/, or *) names the tag.
bool TagMatches(std::string_view field, std::string_view etag);

// The part of a file that a Range field asks for: "bytes=" with ranges that, merged where
// they overlap or touch, are one run of the file's bytes. Anything else is the whole file
// (nothing): several runs, more than kMaxRanges ranges, a unit other than bytes or a
// malformed field, which a server may ignore. `Unsatisfiable` when no range names a byte
// of the file.
struct ByteRange {
  std::uint64_t First = 0;
  std::uint64_t Length = 0;
  bool Unsatisfiable = false;
};
inline constexpr size_t kMaxRanges = 16;
std::optional<ByteRange> RangeOf(std::string_view field, std::uint64_t size);

// The reason phrase of a status: "Not Found".
std::string_view ReasonPhrase(int status);

}  // namespace zek
