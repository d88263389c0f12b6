#pragma once
#include <string>

#include "base/result.h"
#include "logo/logo_options.h"
#include "logo/render.h"

namespace zek {

// The icons of a web site, made of the mark: what browsers, phones and their home
// screens ask a site for, named as they look for them.

// "favicon.ico": the mark at 16, 32 and 48 pixels.
Result<std::string> FaviconIco(const LogoOptions& mark, const RenderSettings& settings);

// An icon for launchers that cut it to their own shape (a circle, a rounded square): the
// mark inside the circle of 80 % of the width about the centre of a `size` x `size`
// opaque white square, the safe zone that no launcher's shape cuts into.
Result<std::string> MaskableIcon(const LogoOptions& mark, int size);

// "site.webmanifest": the site's name, its icons (icon-192.png, icon-512.png and
// icon-maskable-512.png, beside it) and `themeColour` ("#418200") as its theme colour.
std::string WebManifest(const std::string& name, const std::string& themeColour);

}  // namespace zek
