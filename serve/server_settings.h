#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// How `zek-logo serve` runs: what the command line gives the routes and the engine.
struct ServerSettings {
  std::string Host = "127.0.0.1";  // without brackets: "::" for every IPv6 address
  int Port = 8080;                 // 0: any free port, told in the start-up line
  int Threads = 4;                 // renders at once
  int MaxDpi = 600;
  size_t MaxConnections = 0;  // connections held at once; 0: as many as the open-file limit allows
  std::vector<std::string> AllowedHosts;        // names that the Host header may give besides
  std::vector<std::string> TrustedProxies;      // whose X-Forwarded-For names the client
  std::optional<std::int64_t> SourceDateEpoch;  // the files' date, when given
};

// Whether a request's Host header (a name or address, with or without a port) names
// this server: the address it listens on, localhost, or an allowed name; any address when
// it listens on every address. Anything else may be a page elsewhere that reached the
// server through a name of its own (DNS rebinding).
bool HostAllowed(std::string_view hostHeader, const ServerSettings& settings);

}  // namespace zek
