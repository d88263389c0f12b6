#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace zek {

// The page's own icons, web manifest and social card: the brand kit's files of the web
// site (web/) and of social media (social/) for the default logo, served at the paths where
// browsers, phones and link previews look for them. They are the kit's own bytes, made once
// by drawing the kit, the first time one of them is asked for.
class SiteIcons {
 public:
  struct Icon {
    std::string_view Path;       // "/favicon.ico"
    std::string_view KitPath;    // "web/favicon.ico"
    std::string_view MediaType;  // "image/vnd.microsoft.icon"
  };
  static const std::vector<Icon>& All();

  explicit SiteIcons(std::optional<std::int64_t> sourceDateEpoch);

  // Whether the icons are made, so that asking for one costs no drawing.
  bool Made();
  // The icon's bytes, the kit drawn first when they are not made yet (on the caller's
  // thread; a render's, never an engine's).
  Result<std::shared_ptr<const std::string>> Bytes(const Icon& icon);

 private:
  std::optional<std::int64_t> epoch_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<const std::string>> bytes_;  // in the order of All(), once made
};

}  // namespace zek
