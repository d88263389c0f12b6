// The brand kit's module cuts each PDF subset when a file asks for it (fonts/pdf_font.cpp), by
// the same code and HarfBuzz that cut the program's at its build, so it holds none made before.
#include "fonts/built_subsets.h"

namespace zek {

const BuiltSubset BuiltSubsets[] = {{}};
const std::size_t BuiltSubsetCount = 0;

}  // namespace zek
