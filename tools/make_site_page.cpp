// Writes the static site's page into a folder, at build time: the page in English and in
// Bokmål (index.html, nb.html) with the defaults, its style sheet and its script, the same
// files that `zek-logo serve` builds in (scripts/site-page adds the icons, the default
// preview and the service worker).
//   zek-site-page FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "serve/page.h"
#include "serve/server.h"
#include "serve/web_files.h"

namespace {

bool Write(const std::string& folder, std::string_view name, std::string_view bytes) {
  const std::string path = folder + "/" + std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::fprintf(stderr, "zek-site-page: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zek-site-page FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool written = true;
  for (const zek::PageLanguage language : {zek::PageLanguage::English, zek::PageLanguage::Bokmal}) {
    zek::PageState state = zek::ReadPageState("", "", zek::ServerSettings{}.MaxDpi);
    state.Language = language;
    state.Site = true;
    written = Write(folder, zek::SitePageName(language), zek::PageHtml(state)) && written;
  }
  for (const std::string_view name : {"zek-logo.css", "zek-logo.js"})
    written = Write(folder, name, zek::WebFile(name)) && written;
  return written ? 0 : 1;
}
