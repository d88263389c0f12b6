// Build-time tool: reads a colour profile and writes a C++ source file holding its bytes
// and the same bytes compressed with zlib as a PDF's FlateDecode stream holds them, so that
// the print file embeds the default profile without compressing it on every run. A
// profile that cannot be read gives a file that holds none (the program then compresses
// whatever profile it is given). With --deflated-only, the file holds the compressed bytes
// alone, as if of no profile, for the static site's core, which inflates them.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>

#include "base/deflate.h"

namespace {

void WriteArray(std::FILE* out, const char* name, const std::string& bytes) {
  std::fprintf(out, "extern const unsigned char %s[];\nconst unsigned char %s[] = {", name, name);
  for (size_t i = 0; i < bytes.size(); ++i)
    std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", static_cast<unsigned char>(bytes[i]));
  std::fprintf(out, "0};\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bool deflatedOnly = argc == 4 && std::string(argv[3]) == "--deflated-only";
  if (argc != 3 && !deflatedOnly) {
    std::fprintf(stderr, "usage: %s PROFILE OUTPUT.cpp [--deflated-only]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string raw;
  if (in) raw.assign(std::istreambuf_iterator<char>(in), {});
  std::string deflated;
  if (!raw.empty()) {
    // As the program compresses any other profile (printfile/profile_stream.cpp).
    zek::Result<std::string> compressed = zek::Deflated(raw, zek::Deflation::Usual);
    if (!compressed) {
      std::fprintf(stderr, "%s: cannot compress %s: %s\n", argv[0], argv[1], compressed.Message().c_str());
      return 1;
    }
    deflated = std::move(compressed).Value();
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  std::fprintf(out, "// Made by tools/make_deflated_profile.cpp from %s.\n#include <cstddef>\n\nnamespace zek {\n\n",
               argv[1]);
  if (deflatedOnly) raw.clear();
  WriteArray(out, "BuiltProfileBytes", raw);
  WriteArray(out, "BuiltProfileDeflated", deflated);
  std::fprintf(out, "extern const std::size_t BuiltProfileSize, BuiltProfileDeflatedSize;\nconst std::size_t BuiltProfileSize = %zu;\nconst std::size_t BuiltProfileDeflatedSize = %zu;\n",
               raw.size(), deflated.size());
  std::fprintf(out, "\n}  // namespace zek\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
