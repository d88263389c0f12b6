#include "serve/logo_files.h"

#include <cstdio>
#include <ctime>

#include "zip/zip_archive.h"

namespace zek {

const std::vector<ServedFormatInfo> ServedFormats = {
    {ServedFormat::Ps, "/logo.ps", "ZEK-LOGO.PS", "application/postscript"},
    {ServedFormat::Eps, "/logo.eps", "ZEK-LOGO.EPS", "application/postscript"},
    {ServedFormat::Pdf, "/logo.pdf", "ZEK-LOGO.PDF", "application/pdf"},
    {ServedFormat::Svg, "/logo.svg", "ZEK-LOGO.SVG", "image/svg+xml"},
    {ServedFormat::Png, "/logo.png", "ZEK-LOGO.PNG", "image/png"},
    {ServedFormat::Zip, "/logo.zip", "ZEK-LOGO.ZIP", "application/zip"},
};

namespace {

// 64-bit FNV-1a: a short, stable name for a file's key, which holds nothing secret.
std::uint64_t Hash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool NeedsDpi(ServedFormat format) { return format == ServedFormat::Png || format == ServedFormat::Zip; }

// Only for the five files; the archive is made of them.
FileFormat FileFormatOf(ServedFormat format) { return AllFileFormats[static_cast<size_t>(format)]; }

}  // namespace

LogoFiles::LogoFiles(std::optional<std::int64_t> sourceDateEpoch, size_t cacheBytes)
    : epoch_(sourceDateEpoch), capacity_(cacheBytes) {}

RenderSettings LogoFiles::SettingsToday(int dpi) const { return SettingsOfDate(epoch_ ? &*epoch_ : nullptr, dpi); }

std::string LogoFiles::KeyOf(ServedFormat format, const LogoOptions& options, int dpi,
                             const RenderSettings& settings) const {
  char key[256];
  std::snprintf(key, sizeof key, "%s %d %d %d %.9g %.9g %.9g %d %s %s", ZEK_VERSION, static_cast<int>(format),
                static_cast<int>(options.Language), static_cast<int>(options.ColourScheme),
                static_cast<double>(options.Radius), static_cast<double>(options.CentreX),
                static_cast<double>(options.CentreY), NeedsDpi(format) ? dpi : 0, settings.EpsDate.c_str(),
                epoch_ ? settings.PdfDate.c_str() : "");
  return key;
}

LogoFiles::Name LogoFiles::NameOf(ServedFormat format, const LogoOptions& options, int dpi) const {
  Name name;
  name.Key = KeyOf(format, options, dpi, SettingsToday(dpi));
  char tag[24];
  std::snprintf(tag, sizeof tag, "\"%016llx\"", static_cast<unsigned long long>(Hash(name.Key)));
  name.ETag = tag;
  return name;
}

std::string LogoFiles::ETagOf(ServedFormat format, const LogoOptions& options, int dpi) const {
  return NameOf(format, options, dpi).ETag;
}

Result<std::string> LogoFiles::Render(ServedFormat format, const LogoOptions& options,
                                      const RenderSettings& settings) const {
  if (format != ServedFormat::Zip) return RenderLogo(options, FileFormatOf(format), settings);
  // The five files of the page's links; the print shop's file is not one of them.
  constexpr FileFormat kFive[] = {FileFormat::Ps, FileFormat::Eps, FileFormat::Pdf, FileFormat::Svg, FileFormat::Png};
  std::vector<std::string> files;
  for (const FileFormat file : kFive) {
    Result<std::string> bytes = RenderLogo(options, file, settings);
    if (!bytes) return bytes.Failure();
    files.push_back(std::move(bytes).Value());
  }
  // The archive's entries are dated as the files are: the moment of SOURCE_DATE_EPOCH, or
  // the start of today.
  std::int64_t modified = 0;
  if (epoch_) {
    modified = *epoch_;
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    modified = std::mktime(&local);
  }
  std::vector<ZipMember> members;
  for (size_t i = 0; i < files.size(); ++i) members.push_back({FileNameOf(kFive[i]), files[i]});
  return ZipArchive(members, modified);
}

std::shared_ptr<const FinishedFile> LogoFiles::Find(const Name& name) {
  const std::lock_guard lock(mutex_);
  const auto found = index_.find(name.Key);
  if (found == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, found->second);
  return found->second->second;
}

std::shared_ptr<const FinishedFile> LogoFiles::Find(ServedFormat format, const LogoOptions& options, int dpi) {
  return Find(NameOf(format, options, dpi));
}

// What an entry takes of the memory: the capacity of its strings (a string that grew as it
// was written may hold twice its size), the file's and the list's and the index's nodes.
size_t LogoFiles::CostOf(const std::string& key, const FinishedFile& file) {
  constexpr size_t kNodes = 160;
  return file.Bytes.capacity() + file.ETag.capacity() + 2 * key.capacity() + kNodes;
}

Result<std::shared_ptr<const FinishedFile>> LogoFiles::Make(ServedFormat format, const LogoOptions& options, int dpi,
                                                            const Name& name) {
  const RenderSettings settings = SettingsToday(dpi);
  Result<std::string> bytes = Render(format, options, settings);
  if (!bytes) return bytes.Failure();
  FinishedFile finished{std::move(bytes).Value(), name.ETag};
  finished.Bytes.shrink_to_fit();
  auto file = std::make_shared<const FinishedFile>(std::move(finished));
  const size_t size = CostOf(name.Key, *file);
  // A file larger than an eighth of the cache would push out many small ones.
  if (size <= capacity_ / 8) {
    const std::lock_guard lock(mutex_);
    if (index_.find(name.Key) == index_.end()) {
      order_.emplace_front(name.Key, file);
      index_[name.Key] = order_.begin();
      bytes_ += size;
      while (bytes_ > capacity_) {
        const auto& oldest = order_.back();
        bytes_ -= CostOf(oldest.first, *oldest.second);
        index_.erase(oldest.first);
        order_.pop_back();
      }
    }
  }
  return file;
}

Result<std::shared_ptr<const FinishedFile>> LogoFiles::Make(ServedFormat format, const LogoOptions& options, int dpi) {
  return Make(format, options, dpi, NameOf(format, options, dpi));
}

size_t LogoFiles::CachedBytes() {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace zek
