/*
 * Turns the words after "serve" into server settings and runs the server with them. Both entry
 * points go through ParseOptions, which lays the given options over the settings passed to it, so
 * checking a command line and running it refuse the same words. RunServeCommand looks at
 * SOURCE_DATE_EPOCH only after the options, so a bad option is told before a malformed date, and a
 * request for help needs no valid date.
 */
#include "cli/serve_command.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "cli/modules.h"
#include "cli/option_reader.h"
#include "base/source_date.h"
#include "logo/option_table.h"
#include "logo/render.h"
#include "serve/server.h"

namespace zek {

const char* const ServeUsage =
    "  zek-logo serve [--listen=HOST:PORT] [--threads=N] [--max-dpi=N]\n"
    "                 [--max-connections=N] [--allow-host=NAME]...\n"
    "                 [--trust-proxy=ADDR]...\n";

const char* const ServeHelp =
    "serve answers the logo maker's web page and its files over HTTP, drawn in\n"
    "memory: no file or printer is touched. Its options:\n"
    "  --listen=HOST:PORT   the address, 127.0.0.1:8080 unless given; 0.0.0.0:8080\n"
    "                       or [::]:8080 opens it to the network; port 0 takes\n"
    "                       any free one\n"
    "  --threads=N          at most N files drawn at once, 1 to 256 (as many as\n"
    "                       there are processors); one that waits more than a\n"
    "                       second for its turn gets 503\n"
    "  --max-dpi=N          the largest PNG resolution served, 10 to 2400 (600)\n"
    "  --max-connections=N  at most N connections held at once, 1 to 1000000 (as\n"
    "                       many as the open-file limit allows); one more gets 503\n"
    "  --allow-host=NAME    a host name that requests may give besides the address\n"
    "                       and localhost; may be repeated\n"
    "  --trust-proxy=ADDR   the address of a proxy in front (nginx, haproxy), whose\n"
    "                       X-Forwarded-For names the client in the log; from\n"
    "                       any other address the header is not believed; may be\n"
    "                       repeated\n"
    "  -h, --help           this text\n"
    "The files are /logo.ps, /logo.eps, /logo.pdf, /logo.svg, /logo.png,\n"
    "/logo.pdfx (the print file), /logo.ico and /logo.zip (the first five), with\n"
    "make's options as the query: ?language=2&colours=bw&radius=4&x=10.5&y=10\n"
    "(and dpi=300 for the PNG); and the kit, /kit.zip, and its sticker,\n"
    "/sticker.pdf, with kit's language and radius.\n"
    "SIGTERM or SIGINT stops it after the requests in flight.\n";

namespace {

constexpr unsigned kDefaultThreads = 4;  // where the number of processors is unknown

// A whole number in plain digits within the option's range, or a fault that says it.
Result<long> ReadWhole(OptionId option, const std::string& value) {
  const OptionDescription& entry = OptionOf(option);
  // Seven digits are enough for 1000000 and too few to overflow std::stol. Signs and spaces fail
  // the digit test, so "+8" is refused while "008" reads as 8.
  const bool digits = !value.empty() && value.size() <= 7 && value.find_first_not_of("0123456789") == std::string::npos;
  // Text that is no number becomes -1, below the ranges that the help gives, so it gets the same
  // refusal as a number out of range.
  const long number = digits ? std::stol(value) : -1;
  if (number >= entry.Low && number <= entry.High) return number;
  return Refused(Dashed(option) + " takes a whole number from " + std::to_string(static_cast<long>(entry.Low)) + " to " +
               std::to_string(static_cast<long>(entry.High)) + ", not \"" + value + "\"");
}

// HOST:PORT, the host in brackets when it is an IPv6 address.
bool ReadListen(const std::string& value, ServerSettings& settings) {
  // The last colon divides host from port, because an IPv6 host has colons of its own: "[::]:8080"
  // gives "[::]" and "8080". A colon in first place would leave the host empty.
  const size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = value.substr(0, colon);
  if (host.front() == '[') {
    // The length test refuses "[]". An address without a port fails here too: "[::1]" divides into
    // "[:" and "1]", and that host has no closing bracket.
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    // Without brackets, "::1:8080" could be an address alone or an address with a port, so it is
    // refused.
    return false;
  }
  const std::string port = value.substr(colon + 1);
  // At most five digits keep std::stoi within an int; the upper bound is checked after the
  // conversion.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  // The port is stored before its bound is checked, so a refusal can leave `settings` changed.
  // ParseOptions works on its own copy and drops it on a fault.
  settings.Port = std::stoi(port);
  if (settings.Port > OptionOf(OptionId::Listen).High) return false;
  settings.Host = host;
  return true;
}

// The settings of the command line, or nothing when it asks for the help.
Result<std::optional<ServerSettings>> ParseOptions(const std::vector<std::string>& args, ServerSettings settings) {
  using enum OptionId;
  OptionReader reader(UsedByServe);
  if (Result<void> parsed = reader.Parse(args); !parsed) return parsed.Failure();
  // Help is looked for once the words have parsed but before any value is read, so "--help
  // --threads=0" still gives the help.
  if (reader.On(Help)) return std::optional<ServerSettings>();
  if (const std::optional<std::string> value = reader.ValueOf(Listen); value && !ReadListen(*value, settings))
    return Refused(Dashed(Listen) + " takes HOST:PORT, such as 127.0.0.1:8080 or [::]:8080, not \"" + *value + "\"");
  // An option that is not given keeps the value that came in with `settings`. ReadWhole has
  // checked the range before the number is narrowed to the field's type.
  for (const OptionId option : {Threads, MaxDpi, MaxConnections}) {
    const std::optional<std::string> value = reader.ValueOf(option);
    if (!value) continue;
    const Result<long> number = ReadWhole(option, *value);
    if (!number) return number.Failure();
    if (option == Threads) settings.Threads = static_cast<int>(*number);
    if (option == MaxDpi) settings.MaxDpi = static_cast<int>(*number);
    if (option == MaxConnections) settings.MaxConnections = static_cast<size_t>(*number);
  }
  settings.AllowedHosts = reader.ValuesOf(AllowHost);
  for (const std::string& proxy : reader.ValuesOf(TrustProxy)) {
    // Sixteen bytes hold an IPv6 address, the longer of the two kinds. The converted bytes are not
    // used: the call only tests the form, and the text goes on as it was typed. A host name such
    // as "localhost" is refused.
    unsigned char address[16];
    if (inet_pton(AF_INET, proxy.c_str(), address) != 1 && inet_pton(AF_INET6, proxy.c_str(), address) != 1)
      return Refused(Dashed(TrustProxy) + " takes an IP address, such as 127.0.0.1 or ::1, not \"" + proxy + "\"");
    settings.TrustedProxies.push_back(proxy);
  }
  return std::optional<ServerSettings>(settings);
}

}  // namespace

Result<void> ReadServeOptions(const std::vector<std::string>& args) {
  // Empty settings will do here, since only a fault matters and the values read are dropped. A
  // request for help counts as good.
  if (const Result<std::optional<ServerSettings>> settings = ParseOptions(args, {}); !settings)
    return settings.Failure();
  return {};
}

int RunServeCommand(const std::vector<std::string>& args) {
  ServerSettings defaults;
  // Zero means that the number is unknown, and kDefaultThreads is used. Otherwise 256, the most
  // that --threads takes, is the cap: 512 processors give 256.
  const unsigned processors = std::thread::hardware_concurrency();
  // As many renders at once as there are processors: the files' drawings take no lock
  // (the fonts' data that they share is made once a run and only read afterwards).
  defaults.Threads = processors == 0 ? static_cast<int>(kDefaultThreads) : static_cast<int>(std::min(processors, 256u));
  const Result<std::optional<ServerSettings>> parsed = ParseOptions(args, defaults);
  if (!parsed) return FaultStatus(parsed.Failure(), "zek-logo serve " + Dashed(OptionId::Help));
  // The result is good but holds no settings, which is how ParseOptions reports a request for
  // help.
  if (!*parsed) {
    std::printf("Usage:\n%s\n%s", ServeUsage, ServeHelp);
    return FlushStandardOutput("");
  }
  ServerSettings settings = **parsed;
  std::int64_t epoch = 0;
  // When the result is neither Malformed nor Valid, the settings keep their own SourceDateEpoch.
  const SourceDate sourceDate = ReadSourceDateEpoch(epoch);
  if (sourceDate == SourceDate::Malformed) return FaultStatus(MalformedSourceDate());
  if (sourceDate == SourceDate::Valid) settings.SourceDateEpoch = epoch;
  const Result<int> status = RunServerModule(settings);
  if (!status) return FaultStatus(status.Failure());
  return *status;
}

}  // namespace zek
