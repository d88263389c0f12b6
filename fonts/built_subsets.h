#pragma once
#include <cstddef>

#include "drawing/destination.h"

namespace zek {

// The PDF subsets of the logo's own wordings, made when the program was built by the same
// code that makes any other (tools/make_pdf_subsets.cpp, with MakePdfSubset), so that the
// PDF of the logo needs no HarfBuzz when it runs: a subset for each font and set of
// characters that a language's wording sets, `letters` a '1' or '0' for each Latin-1
// code. Linked into what writes PDFs (vector/).
struct BuiltSubset {
  Font font;
  const char* letters;
  const char* name;
  const char* deflatedCff;
  std::size_t deflatedSize;
};

extern const BuiltSubset BuiltSubsets[];
extern const std::size_t BuiltSubsetCount;

}  // namespace zek
