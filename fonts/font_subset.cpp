#include "fonts/font_subset.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "fonts/font_files.h"

#include "base/deflate.h"
#include "base/failure.h"
#include "base/fnv_hash.h"
#include "base/loaded_library.h"

namespace zek {

namespace {

// HarfBuzz's functions that the cutting uses.
#define ZEK_HARFBUZZ_FUNCTIONS(X)                                                                              \
  X(hb_blob_create) X(hb_blob_destroy) X(hb_blob_get_data) X(hb_face_create) X(hb_face_destroy)                \
  X(hb_face_get_glyph_count) X(hb_face_reference_table) X(hb_set_add) X(hb_subset_input_create_or_fail)        \
  X(hb_subset_input_destroy) X(hb_subset_input_unicode_set) X(hb_subset_input_set) X(hb_subset_input_set_flags) \
  X(hb_subset_or_fail)

struct HarfBuzz {
  ZEK_HARFBUZZ_FUNCTIONS(ZEK_LIBRARY_POINTER)
};

// HarfBuzz's subsetter, loaded by the first PDF and kept; null when it cannot be loaded.
// An SVG or a print file needs none of it, nor of HarfBuzz and the libraries it brings.
const HarfBuzz* LoadedHarfBuzz() {
  return LoadedLibrary<HarfBuzz>("libharfbuzz-subset.so.0", [](void* library, HarfBuzz& functions) {
    return true ZEK_HARFBUZZ_FUNCTIONS(ZEK_LIBRARY_FIND);
  });
}

}  // namespace

std::string SubsetCff(const std::string& file, const std::array<bool, 256>& used, const std::string& name) {
  const auto cannot = [&name](const char* why) { return FatalError("the font " + name + " cannot be cut: " + why); };
  const HarfBuzz* loaded = LoadedHarfBuzz();
  if (!loaded) throw cannot("HarfBuzz's subsetter (libharfbuzz-subset0) cannot be loaded");
  const HarfBuzz& hb = *loaded;
  using BlobPtr = std::unique_ptr<hb_blob_t, void (*)(hb_blob_t*)>;
  using FacePtr = std::unique_ptr<hb_face_t, void (*)(hb_face_t*)>;
  using InputPtr = std::unique_ptr<hb_subset_input_t, void (*)(hb_subset_input_t*)>;
  // The file's bytes are the caller's and outlive every object made here.
  const BlobPtr blob(hb.hb_blob_create(file.data(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY,
                                       nullptr, nullptr),
                     hb.hb_blob_destroy);
  const FacePtr face(hb.hb_face_create(blob.get(), 0), hb.hb_face_destroy);
  if (hb.hb_face_get_glyph_count(face.get()) == 0) throw cannot("it is no OpenType font");
  const InputPtr input(hb.hb_subset_input_create_or_fail(), hb.hb_subset_input_destroy);
  if (!input) throw cannot("out of memory");
  hb_set_t* unicodes = hb.hb_subset_input_unicode_set(input.get());
  for (unsigned code = 0; code < used.size(); ++code)
    if (used[code]) hb.hb_set_add(unicodes, code);  // a Latin-1 code is its character's code point
  // The glyphs' names stay (the PDF's encoding finds the glyphs by them); the tables that
  // a PDF does not read are not made at all.
  hb.hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_GLYPH_NAMES | HB_SUBSET_FLAGS_NO_HINTING);
  hb_set_t* dropped = hb.hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const hb_tag_t tag : {HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'D', 'E', 'F'),
                             HB_TAG('k', 'e', 'r', 'n'), HB_TAG('n', 'a', 'm', 'e')})
    hb.hb_set_add(dropped, tag);
  const FacePtr subset(hb.hb_subset_or_fail(face.get(), input.get()), hb.hb_face_destroy);
  if (!subset) throw cannot("HarfBuzz's subsetter failed");
  const BlobPtr cff(hb.hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' ')), hb.hb_blob_destroy);
  unsigned length = 0;
  const char* bytes = hb.hb_blob_get_data(cff.get(), &length);
  if (!bytes || length == 0) throw cannot("it has no CFF outlines");
  return std::string(bytes, length);
}

PdfFontSubset MakePdfSubset(Font font, const std::string& name, const std::array<bool, 256>& used) {
  // The hash of the codes used, each a byte.
  std::uint64_t hash = FnvBasis;
  for (unsigned code = 0; code < 256; ++code)
    if (used[code]) {
      const char byte = static_cast<char>(code);
      hash = FnvHash(std::string_view(&byte, 1), hash);
    }
  PdfFontSubset subset;
  // The subset's tag: six capitals of the characters' hash.
  for (int i = 0; i < 6; ++i, hash /= 26) subset.name += static_cast<char>('A' + hash % 26);
  subset.name += "+" + name;
  Result<std::string> compressed = Deflated(SubsetCff(FontFileBytes(font), used, name), Deflation::Smallest);
  if (!compressed) throw FatalError(compressed.Message() + " the font " + name);
  subset.deflatedCff = std::move(compressed).Value();
  return subset;
}

}  // namespace zek
