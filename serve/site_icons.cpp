/*
 * Draws the whole kit once and keeps the bytes of the listed files for as long as the object
 * lives. The mutex is held through the drawing, so Made() waits too while one goes on. A failed
 * drawing keeps nothing, and the next call to Bytes() draws again.
 */
#include "serve/site_icons.h"

#include <ctime>

#include "kit/kit_files.h"
#include "logo/option_rules.h"
#include "logo/render.h"

namespace zek {

const std::vector<SiteIcons::Icon>& SiteIcons::All() {
  // Each KitPath must equal the kit's own path, case included: one that is missing there fails the
  // request for every icon.
  static const std::vector<Icon> icons = {
      {"/favicon.ico", "web/favicon.ico", "image/vnd.microsoft.icon"},
      {"/favicon.svg", "web/favicon.svg", "image/svg+xml"},
      {"/apple-touch-icon.png", "web/apple-touch-icon.png", "image/png"},
      {"/icon-192.png", "web/icon-192.png", "image/png"},
      {"/icon-512.png", "web/icon-512.png", "image/png"},
      {"/icon-maskable-512.png", "web/icon-maskable-512.png", "image/png"},
      {"/site.webmanifest", "web/site.webmanifest", "application/manifest+json"},
      {"/social-card.png", "social/ZEK-LOGO-CARD-1200X630.PNG", "image/png"},
  };
  return icons;
}

SiteIcons::SiteIcons(std::optional<std::int64_t> sourceDateEpoch) : epoch_(sourceDateEpoch) {}

bool SiteIcons::Made() {
  const std::lock_guard lock(mutex_);
  return !bytes_.empty();
}

Result<std::shared_ptr<const std::string>> SiteIcons::Bytes(const Icon& icon) {
  // One drawing of the kit at a time: the others wait for it and take its files.
  const std::lock_guard lock(mutex_);
  if (bytes_.empty()) {
    const RenderSettings settings = SettingsOfDate(epoch_ ? &*epoch_ : nullptr);
    const std::int64_t modified = epoch_ ? *epoch_ : static_cast<std::int64_t>(std::time(nullptr));
    Result<std::vector<KitFile>> files = MakeKitFiles(LimitRequest(LogoRequest{}).Options, settings, modified);
    if (!files) return files.Failure();
    std::vector<std::shared_ptr<const std::string>> made;
    for (const Icon& wanted : All()) {
      std::shared_ptr<const std::string> found;
      // The bytes are moved out of the kit's file, so two entries of All() must not share a
      // KitPath.
      for (KitFile& file : *files)
        if (file.Path == wanted.KitPath) found = std::make_shared<const std::string>(std::move(file.Bytes));
      if (!found) return Fault{"the kit has no " + std::string(wanted.KitPath)};
      made.push_back(std::move(found));
    }
    // Set only once every icon is found, so a list that is not empty has the same indexes as
    // All().
    bytes_ = std::move(made);
  }
  for (size_t i = 0; i < All().size(); ++i)
    if (All()[i].Path == icon.Path) return bytes_[i];
  return Fault{"no icon " + std::string(icon.Path)};
}

}  // namespace zek
