#include "logofiles/logo_files.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_replacement.h"

namespace zek {

namespace {

// Whether the process's address space is limited (ulimit -v). Its files are then made
// one after another: drawing beside another drawing could run the libraries short of
// memory at a moment they do not survive (cairo and FreeType do not survive every failed
// allocation).
bool AddressSpaceLimited() {
  struct rlimit limit {};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// The folder as the messages name it, without the slashes at its end.
std::string FolderName(const std::string& folder) {
  const size_t end = folder.find_last_not_of('/');
  return end == std::string::npos ? "/" : folder.substr(0, end + 1);
}

// A file that cannot be made: "Cannot write ZEK-LOGO.PNG: REASON".
Fault CannotMake(FileFormat format, std::string_view base, const Fault& fault) {
  return Fault{"Cannot write " + FileNameOf(format, base) + ": " + fault.Message};
}

}  // namespace

std::string LogoFilePath(const std::string& folder, FileFormat format, std::string_view base) {
  if (folder.empty()) return FileNameOf(format, base);
  return (std::filesystem::path(folder) / FileNameOf(format, base)).string();
}

Result<void> MakeLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                           const RenderSettings& settings, const std::string& folder, std::string_view base) {
  const auto chosen = [&formats](FileFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  };
  // The files in memory are made on a thread of their own while the PNG, much the
  // slowest, is drawn and compressed into its temporary file (without a PNG, or under a
  // limit on the address space, here and after it); all are made before any earlier file
  // is replaced, so that one that cannot be made replaces nothing.
  using Made = Result<std::vector<std::pair<FileFormat, std::string>>>;
  const auto renderInMemory = [&]() -> Made {
    std::vector<FileFormat> inOrder;
    for (const FileFormat format : AllFileFormats)
      if (chosen(format) && format != FileFormat::Png) inOrder.push_back(format);
    std::vector<std::pair<FileFormat, std::string>> made;
    try {
      std::vector<Result<std::string>> files = RenderLogoFiles(options, inOrder, settings);
      for (size_t i = 0; i < inOrder.size(); ++i) {
        if (!files[i]) return CannotMake(inOrder[i], base, files[i].Failure());
        made.emplace_back(inOrder[i], std::move(files[i]).Value());
      }
    } catch (const std::bad_alloc&) {
      return CannotMake(inOrder.front(), base, Fault{"out of memory"});
    }
    return made;
  };
  std::future<Made> inMemory;
  try {
    inMemory = std::async(chosen(FileFormat::Png) && !AddressSpaceLimited() ? std::launch::async : std::launch::deferred,
                          renderInMemory);
  } catch (const std::system_error&) {
    // No thread can be started (a limit on memory or on processes): they are made in turn.
    inMemory = std::async(std::launch::deferred, renderInMemory);
  }
  std::unique_ptr<FileReplacement> png;
  if (chosen(FileFormat::Png)) {
    // Its module first, so that one missing or of another build touches no file.
    if (const Result<void> available = FormatAvailable(FileFormat::Png); !available)
      return CannotMake(FileFormat::Png, base, available.Failure());
    Result<std::unique_ptr<FileReplacement>> created = FileReplacement::Create(LogoFilePath(folder, FileFormat::Png, base));
    if (!created) return created.Failure();
    png = std::move(created).Value();
    // A failure to write names the file itself, and is told as it is.
    std::optional<Fault> unwritten;
    const Result<void> streamed = StreamLogoPng(options, settings, [&png, &unwritten](std::string_view bytes) {
      Result<void> written = png->Write(bytes);
      if (!written) unwritten = written.Failure();
      return written;
    });
    if (unwritten) return *unwritten;
    if (!streamed) return CannotMake(FileFormat::Png, base, streamed.Failure());
  }
  const Made made = inMemory.get();
  if (!made) return made.Failure();
  for (const auto& [format, bytes] : *made)
    if (Result<void> written = WriteWholeFile(LogoFilePath(folder, format, base), bytes); !written) return written;
  if (png) return png->Commit();
  return {};
}

bool FileChoice::Has(FileFormat format) const { return std::ranges::find(Formats, format) != Formats.end(); }

std::string FileChoice::PathOf(FileFormat format) const { return LogoFilePath(Folder, format, Base); }

std::vector<std::string> FileChoice::Paths() const {
  std::vector<std::string> paths;
  for (const FileFormat format : Formats) paths.push_back(PathOf(format));
  return paths;
}

Result<void> CheckChosenFiles(const FileChoice& choice) {
  const std::vector<std::string> paths = choice.Paths();
  std::vector<const char*> names;
  for (const std::string& path : paths) names.push_back(path.c_str());
  if (const Result<void> replaceable = CheckReplaceable(names); !replaceable)
    return TellingTheFolder(choice, replaceable.Failure());
  return {};
}

Result<void> WriteChosenFiles(const LogoOptions& options, const FileChoice& choice, RenderSettings settings) {
  settings.Dpi = choice.Dpi;
  if (const Result<void> made = MakeLogoFiles(options, choice.Formats, settings, choice.Folder, choice.Base); !made)
    return TellingTheFolder(choice, made.Failure());
  return {};
}

Fault TellingTheFolder(const FileChoice& choice, Fault fault) {
  if (choice.Folder.empty()) return fault;
  std::string& message = fault.Message;
  for (const FileFormat format : AllFileFormats)
    for (const char* after : {":", " is "}) {
      const std::string path = choice.PathOf(format) + after;
      for (size_t at = message.find(path); at != std::string::npos; at = message.find(path, at)) {
        const std::string named = FileNameOf(format, choice.Base) + " in " + FolderName(choice.Folder) + after;
        message.replace(at, path.size(), named);
        at += named.size();
      }
    }
  return fault;
}

}  // namespace zek
