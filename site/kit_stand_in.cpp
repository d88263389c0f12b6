// The brand kit in the drawing core: the core has the letters of the logo's two wordings
// alone (site/font_data.h), and the kit's guide sets its texts in other letters and another
// font, whose PDF subsets only HarfBuzz can cut; so the kit is made by a module of its own
// (site/kit/), which the page loads when the kit is asked for, and the core itself says so.
#include "kit/kit_files.h"

namespace zek {

namespace {
Fault KitNotHere() {
  return Fault{"the brand kit is made by the web page's kit module (zek-kit.js), which is not loaded; zek-logo kit "
               "makes it too"};
}
}  // namespace

Result<std::vector<KitFile>> MakeKitFiles(const LogoOptions&, const RenderSettings&, std::int64_t, const MemberLines&) {
  return KitNotHere();
}

Result<std::vector<KitFile>> MakeKitFilesOf(const LogoOptions&, const RenderSettings&, std::int64_t, const MemberLines&,
                                            const std::function<bool(const std::string&)>&) {
  return KitNotHere();
}

// The core knows no kit's paths: it answers each with the reason above.
std::vector<std::string> KitPaths() { return {}; }

Result<std::string> KitArchive(const std::vector<KitFile>&, std::int64_t) { return KitNotHere(); }

}  // namespace zek
