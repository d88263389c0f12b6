#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// The address of the client that a request comes from, for the access log and the
// client's share of the heavy files (RenderPool). Behind a proxy (nginx, haproxy) every
// request comes from the proxy, which names the client in X-Forwarded-For by adding it to
// the header's end; what stands before it is whatever the client sent, and anyone may send
// anything. So the header is believed only when the request comes from a proxy that
// `trusted` names, and then only from its end: the last address that is not itself a
// trusted proxy (several proxies in a row each add one). Without a trusted proxy, or
// without a well-formed address where it should stand, the peer's own address is the
// client's. `forwarded` are the X-Forwarded-For headers in the order given (each a list
// separated by commas).
std::string ClientAddress(std::string_view peer, const std::vector<std::string>& forwarded,
                          const std::vector<std::string>& trusted);

// Whether the request comes from one of the `trusted` proxies.
bool FromTrustedProxy(std::string_view peer, const std::vector<std::string>& trusted);

}  // namespace zek
