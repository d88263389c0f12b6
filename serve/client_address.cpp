/*
 * Finds the address a request is attributed to. ClientAddress checks that the peer is a listed
 * proxy, splits the forwarded headers into entries and walks them from the last. Both sides of a
 * comparison go through Normal first, so different spellings of one address match.
 */
#include "serve/client_address.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>
#include <optional>

#include "serve/http_rules.h"

namespace zek {

namespace {

// An address in the one form that compares: 16 bytes, IPv4 as its IPv4-mapped IPv6.
std::optional<std::array<unsigned char, 16>> Normal(std::string_view text) {
  text = Trimmed(text);
  // The longest text form of an IPv6 address, one with an IPv4 tail, has 45 characters.
  if (text.empty() || text.size() > 45) return std::nullopt;
  const std::string copy(text);
  std::array<unsigned char, 16> address{};
  unsigned char v4[4];
  if (inet_pton(AF_INET, copy.c_str(), v4) == 1) {
    address[10] = address[11] = 0xff;
    std::memcpy(address.data() + 12, v4, 4);
    return address;
  }
  if (inet_pton(AF_INET6, copy.c_str(), address.data()) == 1) return address;
  return std::nullopt;
}

bool Trusted(const std::array<unsigned char, 16>& address, const std::vector<std::string>& trusted) {
  // A listed proxy that does not parse matches nothing.
  for (const std::string& proxy : trusted)
    if (Normal(proxy) == address) return true;
  return false;
}

}  // namespace

bool FromTrustedProxy(std::string_view peer, const std::vector<std::string>& trusted) {
  const std::optional<std::array<unsigned char, 16>> from = Normal(peer);
  return from && Trusted(*from, trusted);
}

std::string ClientAddress(std::string_view peer, const std::vector<std::string>& forwarded,
                          const std::vector<std::string>& trusted) {
  if (!FromTrustedProxy(peer, trusted)) return std::string(peer);
  // The list's entries from the last one back.
  std::vector<std::string_view> entries;
  for (const std::string& header : forwarded) {
    std::string_view rest = header;
    while (true) {
      const size_t comma = rest.find(',');
      // Without a comma this takes all that is left; an empty header thus adds one empty entry,
      // which ends the walk below.
      entries.push_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  // With only B trusted, "X, A, B" gives A, and X is not looked at.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const std::optional<std::array<unsigned char, 16>> address = Normal(*entry);
    // What a trusted proxy wrote is a well-formed address; anything else ends the trust.
    if (!address) break;
    if (Trusted(*address, trusted)) continue;
    return std::string(Trimmed(*entry));
  }
  // Reached when each entry was a trusted proxy, when a malformed one stopped the walk, or when
  // there were none.
  return std::string(peer);
}

}  // namespace zek
