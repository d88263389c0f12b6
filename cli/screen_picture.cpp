/*
 * Encodes a picture and streams the bytes into a replacement file, which is committed only after
 * the encoder reports success. Faults in writing and two kinds of exception come back as a fault
 * instead.
 */
#include "cli/screen_picture.h"

#include <memory>
#include <new>
#include <string_view>
#include <system_error>

#include "files/file_error.h"
#include "files/file_replacement.h"

namespace zek {

Result<void> WritePng(const std::string& path, const IndexedImage& image) {
  const Result<std::unique_ptr<FileReplacement>> file = FileReplacement::Create(path);
  if (!file) return file.Failure();
  try {
    Result<void> written;
    // The encoder learns only true or false from this callback, so `written` keeps the fault
    // itself for the return below.
    const bool whole = EncodeScreenPng(image, [&file, &written](std::string_view bytes) {
      written = (*file)->Write(bytes);
      return written.Ok();
    });
    if (!whole) return written;
  } catch (const std::bad_alloc&) {
    return Fault{"Cannot write " + path + ": out of memory"};
  } catch (const std::system_error& error) {
    // The compression's threads could not be started (a limit on memory or processes).
    return Fault{"Cannot write " + path + ": " + FileErrorReason(error.code().value())};
  }
  return (*file)->Commit();
}

}  // namespace zek
