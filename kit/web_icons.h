#pragma once
#include <string>

#include "base/result.h"
#include "logo/logo_options.h"
#include "logo/render.h"

namespace zek {

// The icons of a web site, made of the mark: what browsers, phones and their home
// screens ask a site for, named as they look for them. Browser tabs are light or dark, so
// the tab's icons carry a light ground of their own.

// "favicon.ico": the mark on a white disc at 16, 32 and 48 pixels.
Result<std::string> FaviconIco(const LogoOptions& mark);

// A `size` x `size` PNG of the mark on a white disc that fills it, transparent outside the
// disc.
Result<std::string> DiscIcon(const LogoOptions& mark, int size);

// "favicon.svg": the mark's SVG (`markSvg`, as the logo's SVG writer makes it), which on
// a dark colour scheme (prefers-color-scheme) shows the mark on the white disc of the
// ICO, and as it is on a light one.
Result<std::string> FaviconSvg(const LogoOptions& mark, const std::string& markSvg);

// An icon for launchers that cut it to their own shape (a circle, a rounded square): the
// mark inside the circle of 80 % of the width about the centre of a `size` x `size`
// opaque white square, the safe zone that no launcher's shape cuts into.
Result<std::string> MaskableIcon(const LogoOptions& mark, int size);

// "site.webmanifest": the site's name, its icons (icon-192.png, icon-512.png and
// icon-maskable-512.png, beside it) and `themeColour` ("#418200") as its theme colour.
std::string WebManifest(const std::string& name, const std::string& themeColour);

}  // namespace zek
