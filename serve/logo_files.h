#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "kit/member_items.h"
#include "logo/option_rules.h"
#include "logo/render.h"

namespace zek {

// What the server answers with: one of the logo's files (the print file and the icon
// among them), the five of the page's first links in one ZIP archive, the sticker's
// print file, or the brand kit as its archive.
enum class ServedFormat { Ps, Eps, Pdf, Svg, Png, Zip, Pdfx, Ico, Sticker, Kit };

// The archive of a member's own items.
inline constexpr std::string_view MemberPath = "/member.zip";
inline constexpr std::string_view MemberArchiveName = "ZEK-LOGO-MEMBER.ZIP";

struct ServedFormatInfo {
  ServedFormat Format;
  std::string_view Path;       // "/logo.svg"
  std::string_view FileName;   // "ZEK-LOGO.SVG"
  std::string_view MediaType;  // "image/svg+xml"
};
extern const std::vector<ServedFormatInfo> ServedFormats;

// The media type of a file of the kit, by its path's extension.
std::string_view KitFileType(std::string_view path);

// What a file depends on besides the logo's options, each only where the file has it: the
// PNG's resolution or its size in pixels, and the print file's bleed and spot colours.
// An int is the resolution alone.
struct FileChoices {
  FileChoices(int dpi = DefaultDpi) : Dpi(dpi) {}
  int Dpi;
  PngPixels Pixels;
  double BleedMm = 0;
  bool SpotColours = false;
};

// A finished file, shared by every request for the same options on the same day.
struct FinishedFile {
  std::string Bytes;
  std::string ETag;  // in quotes, as the header gives it
};

// The files of the logo, rendered on demand and kept in a small cache of the last ones
// made, up to a total size, so that a repeated request costs no drawing. Heavy files
// (IsHeavy) have a quarter of the cache to themselves and the others the rest, so that
// a flood of heavy ones never pushes out the page's own files. A file too large for the
// cache is shared, while any request holds it, by every request for it. The date of the
// files is that of SOURCE_DATE_EPOCH when given, else of the day of the request.
class LogoFiles {
 public:
  LogoFiles(std::optional<std::int64_t> sourceDateEpoch, size_t cacheBytes);

  // Archives, print files and pictures larger than the usual: what takes long to draw
  // and much memory to hold.
  static bool IsHeavy(ServedFormat format, const FileChoices& choices);

  // The bytes of the files outside the cache that requests hold now.
  size_t HeldBytes() const { return held_->load(); }

  // A file's name in the cache and its ETag, for these options today, known without
  // drawing it.
  struct Name {
    std::string Key;
    std::string ETag;
  };
  Name NameOf(ServedFormat format, const LogoOptions& options, const FileChoices& choices) const;
  std::string ETagOf(ServedFormat format, const LogoOptions& options, const FileChoices& choices) const;

  // The file from the cache, if it is there.
  std::shared_ptr<const FinishedFile> Find(const Name& name);
  std::shared_ptr<const FinishedFile> Find(ServedFormat format, const LogoOptions& options,
                                           const FileChoices& choices);

  // The file drawn now, and kept in the cache under its name.
  Result<std::shared_ptr<const FinishedFile>> Make(ServedFormat format, const LogoOptions& options,
                                                   const FileChoices& choices, const Name& name);
  Result<std::shared_ptr<const FinishedFile>> Make(ServedFormat format, const LogoOptions& options,
                                                   const FileChoices& choices);

  // One file of the brand kit by its path in the kit ("slides/ZEK-SLIDES-DARK.PPTX"), for
  // the wording and radius of `options`: its name, and the file made alone (with the
  // pictures it shares) and kept as the heavy files are.
  // The member's items of the kit (member/) for their lines, in one ZIP archive as the
  // kit's folder holds them; made for the one answer and kept nowhere. The lines are
  // checked already.
  Result<std::string> MemberArchive(const LogoOptions& options, const MemberLines& member) const;

  Name NameOfKitFile(std::string_view path, const LogoOptions& options) const;
  Result<std::shared_ptr<const FinishedFile>> MakeKitFile(std::string_view path, const LogoOptions& options,
                                                          const Name& name);

 private:
  RenderSettings SettingsToday(ServedFormat format, const FileChoices& choices) const;
  std::string KeyOf(ServedFormat format, const LogoOptions& options, const RenderSettings& settings) const;
  std::int64_t ArchiveDate() const;
  static size_t CostOf(const std::string& key, const FinishedFile& file);
  Result<std::string> Render(ServedFormat format, const LogoOptions& options, const RenderSettings& settings) const;
  Result<std::shared_ptr<const FinishedFile>> Kept(std::string bytes, const Name& name, bool heavy);

  using Order = std::list<std::pair<std::string, std::shared_ptr<const FinishedFile>>>;
  // A part of the cache: its files, most recently used first, and their size.
  struct Shelf {
    size_t Capacity = 0;
    Order Files;
    size_t Bytes = 0;
  };
  std::optional<std::int64_t> epoch_;
  std::mutex mutex_;
  std::array<Shelf, 2> shelves_;  // the light files', the heavy ones'
  std::unordered_map<std::string, std::pair<Shelf*, Order::iterator>> index_;
  // The files too large for the cache, while requests hold them.
  std::unordered_map<std::string, std::weak_ptr<const FinishedFile>> large_;
  std::shared_ptr<std::atomic<size_t>> held_ = std::make_shared<std::atomic<size_t>>(0);
};

}  // namespace zek
