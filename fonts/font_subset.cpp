#include "fonts/font_subset.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>

#include "base/failure.h"

namespace zek {

namespace {

template <typename T, void (*End)(T*)>
struct Ender {
  void operator()(T* p) const { End(p); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, Ender<hb_blob_t, hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, Ender<hb_face_t, hb_face_destroy>>;
using InputPtr = std::unique_ptr<hb_subset_input_t, Ender<hb_subset_input_t, hb_subset_input_destroy>>;

}  // namespace

std::string SubsetCff(const std::string& file, const std::array<bool, 256>& used, const std::string& name) {
  const auto cannot = [&name](const char* why) { return FatalError("the font " + name + " cannot be cut: " + why); };
  // The file's bytes are the caller's and outlive every object made here.
  const BlobPtr blob(hb_blob_create(file.data(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY,
                                    nullptr, nullptr));
  const FacePtr face(hb_face_create(blob.get(), 0));
  if (hb_face_get_glyph_count(face.get()) == 0) throw cannot("it is no OpenType font");
  const InputPtr input(hb_subset_input_create_or_fail());
  if (!input) throw cannot("out of memory");
  hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
  for (unsigned code = 0; code < used.size(); ++code)
    if (used[code]) hb_set_add(unicodes, code);  // a Latin-1 code is its character's code point
  // The glyphs' names stay (the PDF's encoding finds the glyphs by them); the tables that
  // a PDF does not read are not made at all.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_GLYPH_NAMES | HB_SUBSET_FLAGS_NO_HINTING);
  hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const hb_tag_t tag : {HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'D', 'E', 'F'),
                             HB_TAG('k', 'e', 'r', 'n'), HB_TAG('n', 'a', 'm', 'e')})
    hb_set_add(dropped, tag);
  const FacePtr subset(hb_subset_or_fail(face.get(), input.get()));
  if (!subset) throw cannot("HarfBuzz's subsetter failed");
  const BlobPtr cff(hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' ')));
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(cff.get(), &length);
  if (!bytes || length == 0) throw cannot("it has no CFF outlines");
  return std::string(bytes, length);
}

}  // namespace zek
