/*
 * Applies the rules of HTTP to raw text from a request: escapes, absolute targets, Host values,
 * entity tags and byte ranges, and gives the words for a status on the way out. The functions keep
 * no state, so they can be called in any order. Malformed input shows in the result, as nullopt,
 * false or an escape left as it stands. The two readers of lists, TagMatches and RangeOf, cut the
 * field at the next comma, trim the item and go on until the field is empty.
 */
#include "serve/http_rules.h"

#include <algorithm>
#include <charconv>

#include "base/ignoring_case.h"

namespace zek {

namespace {

// The -1 also serves as a test for hex digits, in UrlDecoded and HostFieldWellFormed.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of bytes in digits; nothing beyond 2^63.
std::optional<std::uint64_t> ByteNumber(std::string_view text) {
  // Eighteen digits stay below 10^18, so from_chars cannot overflow and a caller may add 1 to the
  // result. Leading zeros count towards the eighteen.
  if (!AllDigits(text) || text.size() > 18) return std::nullopt;
  std::uint64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string UrlDecoded(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must lie within the text before either is read: "%41" gives "A", while "%4" at
    // the end or "%zz" is copied as it stands.
    const int high = c == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<AbsoluteTarget> AbsoluteFormOf(std::string_view target) {
  size_t schemeEnd = 0;
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (target.size() >= scheme.size() && EqualIgnoringCase(target.substr(0, scheme.size()), scheme))
      schemeEnd = scheme.size();
  if (schemeEnd == 0) return std::nullopt;
  const std::string_view rest = target.substr(schemeEnd);
  const size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  if (end == std::string_view::npos) return AbsoluteTarget{authority, "/"};
  if (rest[end] != '/') return std::nullopt;
  return AbsoluteTarget{authority, rest.substr(end)};
}

// Checks the form only. An empty value passes, as does an empty port ("a:"); an IPv6 address needs
// its brackets, because otherwise the first colon starts the port.
bool HostFieldWellFormed(std::string_view value) {
  std::string_view host = value;
  std::string_view port;
  bool hasPort = false;
  if (!value.empty() && value.front() == '[') {
    const size_t end = value.find(']');
    if (end == std::string_view::npos) return false;
    host = value.substr(1, end - 1);
    const std::string_view rest = value.substr(end + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      hasPort = true;
      port = rest.substr(1);
    }
    if (host.empty() ||
        !std::all_of(host.begin(), host.end(), [](char c) { return HexValue(c) >= 0 || c == ':' || c == '.'; }))
      return false;
  } else {
    const size_t colon = value.find(':');
    if (colon != std::string_view::npos) {
      host = value.substr(0, colon);
      port = value.substr(colon + 1);
      hasPort = true;
    }
    // A name's letters, digits and the marks that RFC 3986 allows in one.
    static constexpr std::string_view kNameMarks = "-._~!$&'()*+,;=%";
    if (!std::all_of(host.begin(), host.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 kNameMarks.find(c) != std::string_view::npos;
        }))
      return false;
  }
  if (!hasPort || port.empty()) return true;
  // Five digits at most keep the number within an int, so that 99999 is read whole and then
  // refused by the comparison.
  if (!AllDigits(port) || port.size() > 5) return false;
  int number = 0;
  std::from_chars(port.data(), port.data() + port.size(), number);
  return number <= 65535;
}

bool TagMatches(std::string_view field, std::string_view etag) {
  if (Trimmed(field) == "*") return true;
  while (!field.empty()) {
    const size_t end = std::min(field.find(','), field.size());
    std::string_view tag = Trimmed(field.substr(0, end));
    // The min keeps the cut within the field when the last item has no comma after it, which
    // empties the field and ends the loop.
    field.remove_prefix(std::min(end + 1, field.size()));
    // The weak mark is dropped from the client's tag only, so etag must be passed without one to
    // match.
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    if (tag == etag) return true;
  }
  return false;
}

// Gives nullopt when the field is to be ignored and the whole file sent, and a range with its last
// member true when the field is valid but no byte of it exists. Spans that overlap or touch become
// one: for 1000 bytes, "bytes=0-99,50-149" gives the spans [0, 100) and [50, 150), and so first
// byte 0 and length 150.
std::optional<ByteRange> RangeOf(std::string_view field, std::uint64_t size) {
  field = Trimmed(field);
  if (!field.starts_with("bytes=")) return std::nullopt;
  field.remove_prefix(6);
  struct Span {
    std::uint64_t First, End;  // [First, End)
  };
  std::vector<Span> spans;
  size_t count = 0;
  while (!field.empty()) {
    const size_t end = std::min(field.find(','), field.size());
    const std::string_view item = Trimmed(field.substr(0, end));
    field.remove_prefix(std::min(end + 1, field.size()));
    if (item.empty()) continue;
    // Counted before anything is stored, so a long list cannot grow the spans beyond kMaxRanges.
    if (++count > kMaxRanges) return std::nullopt;
    const size_t dash = item.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view first = item.substr(0, dash);
    const std::string_view last = item.substr(dash + 1);
    if (first.empty()) {
      // The last N bytes.
      const std::optional<std::uint64_t> suffix = ByteNumber(last);
      if (!suffix) return std::nullopt;
      // A suffix longer than the file means all of it: "-500" of 200 bytes gives [0, 200). "-0"
      // adds no span but has been counted, so alone it ends as unsatisfiable.
      if (*suffix > 0 && size > 0) spans.push_back({size - std::min(*suffix, size), size});
      continue;
    }
    const std::optional<std::uint64_t> from = ByteNumber(first);
    if (!from) return std::nullopt;
    std::uint64_t to = size;  // one past the last
    if (!last.empty()) {
      const std::optional<std::uint64_t> through = ByteNumber(last);
      if (!through || *through < *from) return std::nullopt;
      to = std::min(*through + 1, size);
    }
    if (*from < size) spans.push_back({*from, to});
  }
  if (count == 0) return std::nullopt;
  if (spans.empty()) return ByteRange{0, 0, true};
  // With the spans in order of their first byte, one pass finds any gap: a span that begins after
  // the end of the run cannot be joined by a later one.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.First < b.First; });
  Span run = spans.front();
  for (const Span& span : spans) {
    if (span.First > run.End) return std::nullopt;  // a second run: the whole file
    run.End = std::max(run.End, span.End);
  }
  return ByteRange{run.First, run.End - run.First, false};
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 421: return "Misdirected Request";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

}  // namespace zek
