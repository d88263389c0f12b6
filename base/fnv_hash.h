#pragma once
#include <cstdint>
#include <string_view>

namespace zek {

// 64-bit FNV-1a, the program's one short hash of bytes, for names and tags that must be
// stable from run to run and hold nothing secret (a file's key in the web server's cache,
// a PDF font subset's tag, a PDF's file identifier). `hash` continues an earlier one.
inline constexpr std::uint64_t FnvBasis = 14695981039346656037ull;
inline constexpr std::uint64_t FnvPrime = 1099511628211ull;

constexpr std::uint64_t FnvHash(std::string_view bytes, std::uint64_t hash = FnvBasis) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= FnvPrime;
  }
  return hash;
}

}  // namespace zek
