// Build-time tool: reads a colour profile and writes a C++ source file holding its bytes,
// the same bytes compressed with zlib as a PDF's FlateDecode stream holds them, its
// description and the inks of the logo's own colours (printfile/built_profile.h), checked
// and converted by the program's own OutputProfile with LittleCMS, so that the print file
// with the default profile needs neither compression nor LittleCMS when it runs. A profile
// that cannot be read or used gives a file that holds none (the program then reads and
// converts whatever profile it is given). With --deflated-only, the file holds the
// compressed bytes alone, as if of no profile, for the static site's core, which inflates
// them.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>

#include "base/deflate.h"
#include "logo/fills.h"
#include "printfile/output_profile.h"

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
  std::string deflated, description;
  std::string conversions;
  std::size_t converted = 0;
  if (!raw.empty() && !deflatedOnly) {
    const zek::Result<zek::OutputProfile> profile = zek::OutputProfile::FromBytes(raw, argv[1]);
    if (!profile) {
      std::fprintf(stderr, "%s: %s; the program will read the profile when it runs\n", argv[0], profile.Message().c_str());
      raw.clear();
    } else {
      description = profile->Description();
      // The colours of the logo's emblem, as the print drawing asks for them.
      for (const float* rgb : {zek::EmblemGreen, zek::EmblemRed}) {
        const double red = rgb[0] / 63.0, green = rgb[1] / 63.0, blue = rgb[2] / 63.0;
        const zek::Cmyk inks = profile->FromRgb(red, green, blue);
        char line[256];
        std::snprintf(line, sizeof line, "    {%a, %a, %a, %a, %a, %a, %a},\n", red, green, blue, inks.C, inks.M, inks.Y,
                      inks.K);
        conversions += line;
        ++converted;
      }
    }
  }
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
  std::fprintf(out, "// Made by tools/make_deflated_profile.cpp from %s.\n#include \"printfile/built_profile.h\"\n\nnamespace zek {\n\n",
               argv[1]);
  if (deflatedOnly) raw.clear();
  WriteArray(out, "BuiltProfileBytes", raw);
  WriteArray(out, "BuiltProfileDeflated", deflated);
  std::fprintf(out, "extern const std::size_t BuiltProfileSize, BuiltProfileDeflatedSize;\nconst std::size_t BuiltProfileSize = %zu;\nconst std::size_t BuiltProfileDeflatedSize = %zu;\n",
               raw.size(), deflated.size());
  std::string quoted;
  for (const char c : description) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned char>(c));
    quoted += escaped;
  }
  std::fprintf(out, "const char BuiltProfileDescription[] = \"%s\";\n", quoted.c_str());
  std::fprintf(out, "const BuiltConversion BuiltProfileConversions[] = {\n%s    {0, 0, 0, 0, 0, 0, 0}};\n",
               conversions.c_str());
  std::fprintf(out, "const std::size_t BuiltProfileConversionCount = %zu;\n", converted);
  std::fprintf(out, "\n}  // namespace zek\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
