/*
 * Renders the chosen formats into memory and writes them in a separate step, so a rendering that
 * fails throws before there is a list to write. RenderLogoFiles starts the PNG on its own thread
 * first and renders the other formats meanwhile. Failures in rendering become a FatalError naming
 * the file.
 */
#include "app/logo_files.h"

#include <algorithm>
#include <future>
#include <new>
#include <optional>
#include <system_error>

#include "base/failure.h"
#include "files/file_replacement.h"

namespace zek {

namespace {

[[noreturn]] void FailToMake(FileFormat format, const std::string& reason) {
  throw FatalError("Cannot write " + std::string(FileNameOf(format)) + ": " + reason);
}

std::string Rendered(const LogoOptions& options, FileFormat format, const RenderSettings& settings) {
  Result<std::string> bytes = RenderLogo(options, format, settings);
  if (!bytes) FailToMake(format, bytes.Message());
  return std::move(bytes).Value();
}

// The PNG rendered on a thread of its own, or nothing where no thread can be started
// (a limit on memory or on processes); it is then rendered in turn.
std::optional<std::future<std::string>> StartPng(const LogoOptions& options, const RenderSettings& settings) {
  try {
    // The thread uses `options` and `settings` by reference, so both must outlive it. They do: the
    // future from std::async waits in its destructor, even when another format throws.
    return std::async(std::launch::async, [&] { return Rendered(options, FileFormat::Png, settings); });
  } catch (const std::system_error&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

std::vector<LogoFile> RenderLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                                      const RenderSettings& settings) {
  const auto chosen = [&formats](FileFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  };
  std::optional<std::future<std::string>> png;
  if (chosen(FileFormat::Png)) png = StartPng(options, settings);
  std::vector<LogoFile> files;
  // The result follows AllFileFormats, not the order of `formats`, and a format listed twice is
  // made once.
  for (const FileFormat format : AllFileFormats) {
    if (!chosen(format)) continue;
    try {
      // get() waits for the thread and throws again here what was thrown there, so running out of
      // memory is reported alike for both ways.
      files.push_back({format, format == FileFormat::Png && png ? png->get() : Rendered(options, format, settings)});
    } catch (const std::bad_alloc&) {
      FailToMake(format, "out of memory");
    }
  }
  return files;
}

void WriteLogoFiles(const std::vector<LogoFile>& files) {
  for (const LogoFile& file : files) WriteWholeFile(FileNameOf(file.Format), file.Bytes);
}

}  // namespace zek
