/*
 * Draws the logo's files, archives and kit on demand, names each result by a text of what its
 * bytes depend on, and keeps recent ones in memory. A request goes from options and choices to a
 * Name, then to Find, and on a miss to Make, which draws through Render and hands the bytes to
 * Kept. Kept puts small files on one of two shelves, found through index_, and notes large ones in
 * large_ by weak pointers. The shelves and both maps are touched under mutex_, which is not held
 * while drawing. Make does not look for a finished file first, so callers ask Find before it.
 */
#include "serve/logo_files.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/fnv_hash.h"
#include "base/ignoring_case.h"
#include "kit/kit_files.h"
#include "zip/zip_archive.h"

namespace zek {

// One row for each ServedFormat. Several rows share a media type (the PDF, the print file and the
// sticker are all application/pdf), so a row is told by its Format or Path, not by its type.
const std::vector<ServedFormatInfo> ServedFormats = {
    {ServedFormat::Ps, "/logo.ps", "ZEK-LOGO.PS", "application/postscript"},
    {ServedFormat::Eps, "/logo.eps", "ZEK-LOGO.EPS", "application/postscript"},
    {ServedFormat::Pdf, "/logo.pdf", "ZEK-LOGO.PDF", "application/pdf"},
    {ServedFormat::Svg, "/logo.svg", "ZEK-LOGO.SVG", "image/svg+xml"},
    {ServedFormat::Png, "/logo.png", "ZEK-LOGO.PNG", "image/png"},
    {ServedFormat::Zip, "/logo.zip", "ZEK-LOGO.ZIP", "application/zip"},
    {ServedFormat::Pdfx, "/logo.pdfx", "ZEK-LOGO-CMYK.PDF", "application/pdf"},
    {ServedFormat::Ico, "/logo.ico", "ZEK-LOGO.ICO", "image/vnd.microsoft.icon"},
    {ServedFormat::Sticker, "/sticker.pdf", "ZEK-LOGO-STICKER.PDF", "application/pdf"},
    {ServedFormat::Kit, "/kit.zip", KitArchiveName, "application/zip"},
};

std::string_view KitFileType(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"svg", "image/svg+xml"},
      {"pdf", "application/pdf"},
      {"eps", "application/postscript"},
      {"png", "image/png"},
      {"ico", "image/vnd.microsoft.icon"},
      {"webmanifest", "application/manifest+json"},
      {"html", "text/html; charset=utf-8"},
      {"txt", "text/plain; charset=utf-8"},
      {"odt", "application/vnd.oasis.opendocument.text"},
      {"ott", "application/vnd.oasis.opendocument.text-template"},
      {"odp", "application/vnd.oasis.opendocument.presentation"},
      {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"dotx", "application/vnd.openxmlformats-officedocument.wordprocessingml.template"},
      {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
  };
  // "slides/ZEK-SLIDES-DARK.PPTX" gives "PPTX". Without a dot rfind gives npos, and npos + 1 wraps
  // to 0, so the whole path is compared as if it were the extension.
  const std::string_view extension = path.substr(path.rfind('.') + 1);
  // The kit's paths are written in capitals and in small letters, so the comparison ignores case.
  for (const auto& [known, type] : kTypes)
    if (EqualIgnoringCase(extension, known)) return type;
  // The general type for bytes of no known kind, for an extension that the table lacks.
  return "application/octet-stream";
}

namespace {

// The ZIP counts too, for one of its five files is a PNG. SettingsToday and KeyOf both ask this,
// so that pixels and resolution count only where a picture is drawn.
bool HasPng(ServedFormat format) { return format == ServedFormat::Png || format == ServedFormat::Zip; }
bool IsPrintFile(ServedFormat format) { return format == ServedFormat::Pdfx; }

// The logo's own files.
FileFormat FileFormatOf(ServedFormat format) {
  // The sticker has no FileFormat of its own: it falls to the default and is drawn as the print
  // file, with settings.Sticker telling the two apart. Render deals with the ZIP and the kit
  // without asking here.
  switch (format) {
    case ServedFormat::Ps: return FileFormat::Ps;
    case ServedFormat::Eps: return FileFormat::Eps;
    case ServedFormat::Pdf: return FileFormat::Pdf;
    case ServedFormat::Svg: return FileFormat::Svg;
    case ServedFormat::Png: return FileFormat::Png;
    case ServedFormat::Ico: return FileFormat::Ico;
    default: return FileFormat::Pdfx;
  }
}

// The kit and its sticker keep only the wording and the radius of the options, in colours
// for the sticker, as `zek-logo kit` makes them.
LogoOptions KitOptions(ServedFormat format, LogoOptions options) {
  // Two kit requests that differ only in colours or paper come out here with equal options, and so
  // get one key and one cached file. NameOf and Render must both pass through this, or a key would
  // describe other bytes than those drawn.
  if (format != ServedFormat::Kit && format != ServedFormat::Sticker) return options;
  LogoRequest request;
  request.Language = options.Language;
  request.Radius = options.Radius;
  return LimitRequest(request).Options;
}

}  // namespace

// The heavy shelf gets the rounded quarter and the light one what is left, so the two add up to
// cacheBytes exactly: 10 bytes give 2 and 8.
LogoFiles::LogoFiles(std::optional<std::int64_t> sourceDateEpoch, size_t cacheBytes) : epoch_(sourceDateEpoch) {
  shelves_[1].Capacity = cacheBytes / 4;
  shelves_[0].Capacity = cacheBytes - shelves_[1].Capacity;
}

bool LogoFiles::IsHeavy(ServedFormat format, const FileChoices& choices) {
  constexpr int kUsualSide = 2048;
  switch (format) {
    case ServedFormat::Zip:
    case ServedFormat::Pdfx:
    case ServedFormat::Sticker:
    case ServedFormat::Kit: return true;
    // A size in pixels takes the place of the resolution, and its longer side decides: 2048 by
    // 2048 is not heavy, 2049 by 10 is. Without a size, a resolution above the default is heavy.
    case ServedFormat::Png:
      return choices.Pixels.Given() ? std::max(choices.Pixels.Width, choices.Pixels.Height) > kUsualSide
                                    : choices.Dpi > DefaultDpi;
    default: return false;
  }
}

RenderSettings LogoFiles::SettingsToday(ServedFormat format, const FileChoices& choices) const {
  // A null pointer stands for no fixed date. The pointer is into epoch_ itself, so it holds only
  // as long as this object.
  RenderSettings settings = SettingsOfDate(epoch_ ? &*epoch_ : nullptr, choices.Dpi);
  // Choices that the format does not use stay at the settings' defaults. Copied regardless, a
  // bleed given for an SVG would change its key and split one file into several cache entries.
  if (HasPng(format)) settings.Pixels = choices.Pixels;
  if (IsPrintFile(format)) {
    settings.BleedMm = choices.BleedMm;
    settings.SpotColours = choices.SpotColours;
  }
  settings.Sticker = format == ServedFormat::Sticker;
  return settings;
}

// Every option and setting that the file's bytes depend on (and those of the formats it
// does not have, which only make fewer files shared).
std::string LogoFiles::KeyOf(ServedFormat format, const LogoOptions& options, const RenderSettings& settings) const {
  char key[384];
  const LogoGround& ground = options.Ground;
  // Blanks part the fields, so that neighbouring numbers cannot run into one another. Nine
  // significant digits tell any two floats apart, so two different radii do not share a key. The
  // version is in the key, which gives a new version new keys. A format without a PNG writes 0 for
  // the resolution, and without a fixed date the PDF date stays empty, leaving the EPS date as the
  // one date in the key.
  std::snprintf(key, sizeof key, "%s %d %d %d %.9g %.9g %.9g %d %d %d%02x%02x%02x %d %dx%d %.9g %d %d %s %s",
                ZEK_VERSION, static_cast<int>(format), static_cast<int>(options.Language),
                static_cast<int>(options.ColourScheme), static_cast<double>(options.Radius),
                static_cast<double>(options.CentreX), static_cast<double>(options.CentreY),
                static_cast<int>(options.Paper), options.Mark, ground.Opaque, ground.Red, ground.Green, ground.Blue,
                HasPng(format) ? settings.Dpi : 0, settings.Pixels.Width, settings.Pixels.Height, settings.BleedMm,
                settings.SpotColours, settings.Sticker, settings.EpsDate.c_str(), epoch_ ? settings.PdfDate.c_str() : "");
  return key;
}

LogoFiles::Name LogoFiles::NameOf(ServedFormat format, const LogoOptions& options, const FileChoices& choices) const {
  Name name;
  // The options go through KitOptions and the choices through SettingsToday before the key is
  // written, so what the file ignores is gone from both by then.
  name.Key = KeyOf(format, KitOptions(format, options), SettingsToday(format, choices));
  char tag[24];
  // The tag is a hash of the key and not of the bytes, which is why it is known before anything is
  // drawn. Sixteen hex digits, two quotes and the closing zero take 19 of the 24 characters.
  std::snprintf(tag, sizeof tag, "\"%016llx\"", static_cast<unsigned long long>(FnvHash(name.Key)));
  name.ETag = tag;
  return name;
}

std::string LogoFiles::ETagOf(ServedFormat format, const LogoOptions& options, const FileChoices& choices) const {
  return NameOf(format, options, choices).ETag;
}

// The archives' entries are dated as the files are: the moment of SOURCE_DATE_EPOCH, or the
// start of today.
std::int64_t LogoFiles::ArchiveDate() const {
  if (epoch_) return *epoch_;
  const std::time_t now = std::time(nullptr);
  // localtime_r fills this struct of the call's own, where localtime would share one among the
  // server's threads.
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  return std::mktime(&local);
}

// Works in one of three ways: the kit's files packed together, a single drawing, or five drawings
// packed together. A failure in any part is returned as it is, with no partial archive.
Result<std::string> LogoFiles::Render(ServedFormat format, const LogoOptions& options,
                                      const RenderSettings& settings) const {
  if (format == ServedFormat::Kit) {
    const Result<std::vector<KitFile>> files = MakeKitFiles(KitOptions(format, options), settings, ArchiveDate());
    if (!files) return files.Failure();
    return KitArchive(*files, ArchiveDate());
  }
  // KitOptions changes the options here for the sticker alone; the other single files are drawn
  // with theirs as given.
  if (format != ServedFormat::Zip) return RenderLogo(KitOptions(format, options), FileFormatOf(format), settings);
  // The five files of the page's first links; the print shop's file is not one of them.
  constexpr FileFormat kFive[] = {FileFormat::Ps, FileFormat::Eps, FileFormat::Pdf, FileFormat::Svg, FileFormat::Png};
  std::vector<std::string> files;
  for (const FileFormat file : kFive) {
    // The same settings serve all five; they carry the pixels for the PNG because HasPng holds for
    // the ZIP.
    Result<std::string> bytes = RenderLogo(options, file, settings);
    if (!bytes) return bytes.Failure();
    files.push_back(std::move(bytes).Value());
  }
  // The members are made once `files` has stopped growing, so its strings no longer move. The
  // index pairs each name with its bytes, both in the order of kFive.
  std::vector<ZipMember> members;
  for (size_t i = 0; i < files.size(); ++i) members.push_back({FileNameOf(kFive[i]), files[i]});
  return ZipArchive(members, ArchiveDate());
}

std::shared_ptr<const FinishedFile> LogoFiles::Find(const Name& name) {
  const std::lock_guard lock(mutex_);
  const auto found = index_.find(name.Key);
  // A name on no shelf may still belong to a large file that a request holds. lock() gives null
  // once the last holder has let go, which the caller sees as a plain miss.
  if (found == index_.end()) {
    const auto large = large_.find(name.Key);
    return large == large_.end() ? nullptr : large->second.lock();
  }
  Order& files = found->second.first->Files;
  // splice moves the node to the front without copying it, so the iterator kept in index_ stays
  // valid. This keeps the shelf in order of use, which Kept relies on when it drops files from the
  // back.
  files.splice(files.begin(), files, found->second.second);
  return found->second.second->second;
}

std::shared_ptr<const FinishedFile> LogoFiles::Find(ServedFormat format, const LogoOptions& options,
                                                    const FileChoices& choices) {
  return Find(NameOf(format, options, choices));
}

// What an entry takes of the memory: the capacity of its strings (a string that grew as it
// was written may hold twice its size), the file's and the list's and the index's nodes.
size_t LogoFiles::CostOf(const std::string& key, const FinishedFile& file) {
  constexpr size_t kNodes = 160;
  // The key counts twice because the list and index_ each store one. Capacities of 10000 for the
  // bytes, 30 for the tag and 100 for the key cost 10000 + 30 + 200 + 160 = 10390.
  return file.Bytes.capacity() + file.ETag.capacity() + 2 * key.capacity() + kNodes;
}

Result<std::shared_ptr<const FinishedFile>> LogoFiles::Make(ServedFormat format, const LogoOptions& options,
                                                            const FileChoices& choices, const Name& name) {
  const RenderSettings settings = SettingsToday(format, choices);
  // No lock is held here, so two threads that both missed may draw the same file at once; Kept
  // deals with the second. A failure is returned and not cached, so the next request tries again.
  Result<std::string> bytes = Render(format, options, settings);
  if (!bytes) return bytes.Failure();
  return Kept(std::move(bytes).Value(), name, IsHeavy(format, choices));
}

LogoFiles::Name LogoFiles::NameOfKitFile(std::string_view path, const LogoOptions& options) const {
  Name name = NameOf(ServedFormat::Kit, options, FileChoices());
  // The kit's own key with the path added keeps one kit file apart from another and from the whole
  // kit. The tag must then be hashed anew, for NameOf made it from the shorter key.
  name.Key += ' ';
  name.Key += path;
  char tag[24];
  std::snprintf(tag, sizeof tag, "\"%016llx\"", static_cast<unsigned long long>(FnvHash(name.Key)));
  name.ETag = tag;
  return name;
}

Result<std::shared_ptr<const FinishedFile>> LogoFiles::MakeKitFile(std::string_view path, const LogoOptions& options,
                                                                   const Name& name) {
  const RenderSettings settings = SettingsToday(ServedFormat::Kit, FileChoices());
  // The filter picks the file by its exact path, capitals included, and the empty braces give no
  // member's lines.
  Result<std::vector<KitFile>> files =
      MakeKitFilesOf(KitOptions(ServedFormat::Kit, options), settings, ArchiveDate(), {},
                     [path](const std::string& each) { return each == path; });
  if (!files) return files.Failure();
  // A path that matches nothing comes back as an empty list and not as a failure, so it is caught
  // here before front() is read.
  if (files->size() != 1) return Fault{"the kit has no file " + std::string(path)};
  // Marked heavy whatever its size, so these files compete with archives and not with the page's
  // own files.
  return Kept(std::move(files->front().Bytes), name, true);
}

Result<std::string> LogoFiles::MemberArchive(const LogoOptions& options, const MemberLines& member) const {
  const Result<std::vector<KitFile>> files =
      MakeKitFilesOf(KitOptions(ServedFormat::Kit, options), SettingsToday(ServedFormat::Kit, FileChoices()),
                     ArchiveDate(), member, [](const std::string& path) { return path.starts_with("member/"); });
  if (!files) return files.Failure();
  return KitArchive(*files, ArchiveDate());
}

Result<std::shared_ptr<const FinishedFile>> LogoFiles::Kept(std::string bytes, const Name& name, bool heavy) {
  FinishedFile finished{std::move(bytes), name.ETag};
  // Done before the cost is taken, since CostOf counts capacity and not length.
  finished.Bytes.shrink_to_fit();
  const size_t size = CostOf(name.Key, finished);
  Shelf& shelf = shelves_[heavy ? 1 : 0];
  // A file larger than an eighth of its shelf would push out many small ones: it is shared
  // while it is held, and counted.
  if (size > shelf.Capacity / 8) {
    held_->fetch_add(size);
    // The deleter takes the size off again when the last holder lets go. It has its own share of
    // the counter, so a file may outlive this LogoFiles and still count down.
    std::shared_ptr<const FinishedFile> file(new FinishedFile(std::move(finished)),
                                             [held = held_, size](const FinishedFile* gone) {
                                               held->fetch_sub(size);
                                               delete gone;
                                             });
    const std::lock_guard lock(mutex_);
    // Expired entries leave their keys behind, so they are swept once there are 64. Entries still
    // held stay, and the map may grow past 64 with them.
    if (large_.size() >= 64) std::erase_if(large_, [](const auto& entry) { return entry.second.expired(); });
    large_[name.Key] = file;
    return file;
  }
  auto file = std::make_shared<const FinishedFile>(std::move(finished));
  const std::lock_guard lock(mutex_);
  // If another thread stored the same name meanwhile, its copy stays and the size is not added
  // twice. The caller still gets the file it drew itself.
  if (index_.find(name.Key) == index_.end()) {
    shelf.Files.emplace_front(name.Key, file);
    index_[name.Key] = {&shelf, shelf.Files.begin()};
    shelf.Bytes += size;
    while (shelf.Bytes > shelf.Capacity) {
      const auto& oldest = shelf.Files.back();
      // `oldest` refers into the list's last node, so its cost and its key are read before
      // pop_back destroys it.
      shelf.Bytes -= CostOf(oldest.first, *oldest.second);
      index_.erase(oldest.first);
      shelf.Files.pop_back();
    }
  }
  return file;
}

Result<std::shared_ptr<const FinishedFile>> LogoFiles::Make(ServedFormat format, const LogoOptions& options,
                                                            const FileChoices& choices) {
  return Make(format, options, choices, NameOf(format, options, choices));
}

}  // namespace zek
