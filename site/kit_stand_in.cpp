// The brand kit in the static site: the core that the browser runs has the letters of the
// logo's two wordings alone (site/font_data.h), and the kit's guide sets its texts in other
// letters and another font, whose PDF subsets only the program's HarfBuzz can cut; the kit's
// code is left out of the site, which would only be downloaded to fail, and its archive is
// the command line's.
#include "kit/kit_files.h"

namespace zek {

namespace {
Fault KitNotHere() {
  return Fault{"the brand kit is not made in the web page, as its guide sets texts in letters that the page's fonts do "
               "not have; zek-logo kit makes it"};
}
}  // namespace

Result<std::vector<KitFile>> MakeKitFiles(const LogoOptions&, const RenderSettings&, std::int64_t, const MemberLines&) {
  return KitNotHere();
}

Result<std::vector<KitFile>> MakeKitFilesOf(const LogoOptions&, const RenderSettings&, std::int64_t, const MemberLines&,
                                            const std::function<bool(const std::string&)>&) {
  return KitNotHere();
}

Result<std::string> KitArchive(const std::vector<KitFile>&, std::int64_t) { return KitNotHere(); }

}  // namespace zek
