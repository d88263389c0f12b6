#include "app/logo_files.h"

#include <algorithm>
#include <filesystem>
#include <future>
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

std::string LogoFilePath(const std::string& folder, FileFormat format) {
  if (folder.empty()) return FileNameOf(format);
  return (std::filesystem::path(folder) / FileNameOf(format)).string();
}

void MakeLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats, const RenderSettings& settings,
                   const std::string& folder) {
  const auto chosen = [&formats](FileFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  };
  // The files in memory are made on a thread of their own while the PNG, much the
  // slowest, is drawn and compressed into its temporary file (without a PNG, here); all
  // are made before any earlier file is replaced, so that one that cannot be made
  // replaces nothing.
  const auto launch = chosen(FileFormat::Png) ? std::launch::async : std::launch::deferred;
  std::future<std::vector<std::pair<FileFormat, std::string>>> inMemory = std::async(launch, [&] {
    std::vector<std::pair<FileFormat, std::string>> made;
    for (const FileFormat format : AllFileFormats) {
      if (!chosen(format) || format == FileFormat::Png) continue;
      Result<std::string> bytes = RenderLogo(options, format, settings);
      if (!bytes) FailToMake(format, bytes.Failure());
      made.emplace_back(format, std::move(bytes).Value());
    }
    return made;
  });
  std::unique_ptr<FileReplacement> png;
  if (chosen(FileFormat::Png)) {
    png = FileReplacement::Create(LogoFilePath(folder, FileFormat::Png));
    const Result<void> streamed =
        StreamLogoPng(options, settings, [&png](std::string_view bytes) { png->Write(bytes); });
    if (!streamed) FailToMake(FileFormat::Png, streamed.Failure());
  }
  for (const auto& [format, bytes] : inMemory.get()) WriteWholeFile(LogoFilePath(folder, format), bytes);
  if (png) png->Commit();
}

}  // namespace zek
