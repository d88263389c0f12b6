#include "app/screen_picture.h"

#include <memory>
#include <string_view>

#include "base/failure.h"
#include "files/file_replacement.h"

namespace zek {

void WritePng(const std::string& path, const IndexedImage& image) {
  const Result<std::unique_ptr<FileReplacement>> file = FileReplacement::Create(path);
  if (!file) throw FatalError(file.Message());
  EncodeScreenPng(image, [&file](std::string_view bytes) {
    if (const Result<void> written = (*file)->Write(bytes); !written) throw FatalError(written.Message());
  });
  if (const Result<void> committed = (*file)->Commit(); !committed) throw FatalError(committed.Message());
}

}  // namespace zek
