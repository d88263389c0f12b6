// The command line's options of make, kit and serve, read as each command reads them
// before it does anything: the option reader and every value's reader (the numbers, the
// commas of --format, the ranges, the names). The first byte chooses the command; the
// rest are its words, split at 0 bytes. What must hold: a command line is taken or refused
// the same way each time it is read, a refusal is one line of reason, and nothing throws.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/kit_command.h"
#include "cli/make_command.h"
#include "cli/serve_command.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  if (size == 0) return 0;
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 1) words.push_back(std::move(word));
  Result<void> (*const read)(const std::vector<std::string>&) =
      data[0] % 3 == 0 ? ReadMakeOptions : data[0] % 3 == 1 ? ReadKitOptions : ReadServeOptions;
  const Result<void> first = read(words), second = read(words);
  ZEK_FUZZ_CHECK(first.Ok() == second.Ok() && (first || first.Message() == second.Message()), "read twice, told apart");
  if (!first) ZEK_FUZZ_CHECK(fuzz::IsOneLineReason(first.Message()), first.Message());
  return 0;
}
