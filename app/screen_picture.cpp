/*
 * Encodes a screen image as PNG straight into a replacement file, committed last.
 */
#include "app/screen_picture.h"

#include <memory>
#include <string_view>

#include "files/file_replacement.h"

namespace zek {

void WritePng(const std::string& path, const IndexedImage& image) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Create(path);
  (void)EncodeScreenPng(image, [&file](std::string_view bytes) {
    file->Write(bytes);
    return true;
  });
  // An exception above skips this, leaving the picture uncommitted.
  file->Commit();
}

}  // namespace zek
