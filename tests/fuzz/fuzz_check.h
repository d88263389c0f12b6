#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/fault_line.h"

// What every fuzz target uses to say that a property which must hold for every input was
// broken: the reason goes to standard error and the process aborts, so that libFuzzer keeps
// the input as a finding and the replay of the kept inputs fails on it.
#define ZEK_FUZZ_CHECK(condition, detail)                                                            \
  do {                                                                                               \
    if (!(condition)) ::zek::fuzz::Broken(#condition, __FILE__, __LINE__, detail);                   \
  } while (0)

namespace zek::fuzz {

[[noreturn]] inline void Broken(const char* condition, const char* file, int line, std::string_view detail) {
  std::fprintf(stderr, "\nfuzz: %s:%d: %s does not hold\n", file, line, condition);
  if (!detail.empty()) std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// A fault's message as the program prints it (FaultLine): one line of text, not empty,
// without the program's name in front (the printer adds "zek-logo: ").
inline bool IsOneLineReason(std::string_view fault) {
  const std::string message = FaultLine(fault);
  if (message.empty() || message.starts_with("zek-logo")) return false;
  for (const char c : message)
    if (c == '\n' || c == '\r') return false;
  return true;
}

inline std::string_view Bytes(const unsigned char* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zek::fuzz
