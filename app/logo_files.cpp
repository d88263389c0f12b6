#include "app/logo_files.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>

#include "base/failure.h"
#include "files/file_replacement.h"

namespace zek {

namespace {

std::string Rendered(const LogoOptions& options, FileFormat format, const RenderSettings& settings) {
  Result<std::string> bytes = RenderLogo(options, format, settings);
  if (!bytes) throw FatalError("Cannot write " + std::string(FileNameOf(format)) + ": " + bytes.Message());
  return std::move(bytes).Value();
}

}  // namespace

std::vector<LogoFile> RenderLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                                      const RenderSettings& settings) {
  const auto chosen = [&formats](FileFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  };
  std::future<std::string> png;
  if (chosen(FileFormat::Png))
    png = std::async(std::launch::async, [&] { return Rendered(options, FileFormat::Png, settings); });
  std::vector<LogoFile> files;
  for (const FileFormat format : AllFileFormats) {
    if (!chosen(format)) continue;
    files.push_back({format, format == FileFormat::Png ? png.get() : Rendered(options, format, settings)});
  }
  return files;
}

void WriteLogoFiles(const std::vector<LogoFile>& files, const std::string& folder) {
  for (const LogoFile& file : files)
    WriteWholeFile(folder.empty() ? FileNameOf(file.Format) : (std::filesystem::path(folder) / FileNameOf(file.Format)).string(),
                   file.Bytes);
}

}  // namespace zek
