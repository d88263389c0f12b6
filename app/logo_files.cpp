#include "app/logo_files.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "files/file_replacement.h"

namespace zek {

namespace {

[[noreturn]] void FailToMake(FileFormat format, const Fault& fault) {
  throw FatalError("Cannot write " + std::string(FileNameOf(format)) + ": " + fault.Message);
}

}  // namespace

void MakeLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats, const RenderSettings& settings) {
  const auto chosen = [&formats](FileFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  };
  // The files in memory are all made before any is written, so that one that cannot be
  // made touches nothing.
  std::vector<std::pair<FileFormat, std::string>> made;
  for (const FileFormat format : AllFileFormats) {
    if (!chosen(format) || format == FileFormat::Png) continue;
    Result<std::string> bytes = RenderLogo(options, format, settings);
    if (!bytes) FailToMake(format, bytes.Failure());
    made.emplace_back(format, std::move(bytes).Value());
  }
  for (const auto& [format, bytes] : made) WriteWholeFile(FileNameOf(format), bytes);
  if (!chosen(FileFormat::Png)) return;
  const std::unique_ptr<FileReplacement> file = FileReplacement::Create(FileNameOf(FileFormat::Png));
  const Result<void> png = StreamLogoPng(options, settings, [&file](std::string_view bytes) { file->Write(bytes); });
  if (!png) FailToMake(FileFormat::Png, png.Failure());
  file->Commit();
}

}  // namespace zek
