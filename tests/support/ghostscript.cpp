/*
 * Runs Ghostscript through the shell and reads back the box of what a file draws. The bbox device
 * writes the box to standard error, which goes to a file beside the input, while standard output
 * comes over the pipe, so box and errors stay apart.
 */
#include "tests/support/ghostscript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zek::test {

bool HaveGhostscript() { return std::system("gs --version >/dev/null 2>&1") == 0; }

GhostscriptResult RunGhostscriptBbox(const std::filesystem::path& file) {
  const std::filesystem::path boxFile = file.string() + ".bbox";
  const std::string command =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + file.string() + "' 2>'" + boxFile.string() + "'";
  GhostscriptResult result;
  if (std::FILE* out = popen(command.c_str(), "r")) {
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) result.errors.append(buffer, n);
    if (pclose(out) != 0) result.errors += "(gs failed)";
  } else {
    result.errors = "(gs did not start)";
  }
  std::ifstream box(boxFile);
  for (std::string line; std::getline(box, line);) {
    // The format's four percent signs match two in the text; of several boxes the last one stays.
    if (std::sscanf(line.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &result.box[0], &result.box[1],
                    &result.box[2], &result.box[3]) == 4)
      result.boxFound = true;
  }
  std::error_code ignored;
  std::filesystem::remove(boxFile, ignored);
  return result;
}

}  // namespace zek::test
