/*
 * Decides whether a Host header names this server by cutting it down to a bare lower-case host and
 * comparing that with the settings, with no DNS lookup.
 */
#include "serve/server_settings.h"

#include <arpa/inet.h>

namespace zek {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsAddress(const std::string& host) {
  unsigned char address[16];
  return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

}  // namespace

bool HostAllowed(std::string_view hostHeader, const ServerSettings& settings) {
  std::string host;
  // An IPv6 address needs its brackets, since the other branch cuts at the first colon:
  // "[::1]:8080" gives "::1", while a bare "::1" gives an empty host and is refused.
  if (!hostHeader.empty() && hostHeader.front() == '[') {
    const size_t end = hostHeader.find(']');
    if (end == std::string_view::npos) return false;
    host = hostHeader.substr(1, end - 1);
  } else {
    host = hostHeader.substr(0, hostHeader.find(':'));
  }
  host = Lower(host);
  if (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return false;
  if (host == "localhost" || host == Lower(settings.Host)) return true;
  for (const std::string& name : settings.AllowedHosts)
    if (host == Lower(name)) return true;
  return (settings.Host == "0.0.0.0" || settings.Host == "::") && IsAddress(host);
}

}  // namespace zek
