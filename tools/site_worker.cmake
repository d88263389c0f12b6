# Writes the static site's service worker (web/sw.js) into the site's folder, with the list
# of the folder's other files and their SHA-256 digests, and the site's version, a digest
# of that list: a site whose files change is a new version as a whole.
#   cmake -DSITE=build/site -DWORKER=web/sw.js -P this
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
# The icons that a browser asks for only to put the site on a home screen are fetched when
# it asks, not on the first visit (each is still checked against its digest); so is the
# brand kit's module (site/kit/), which the page loads only when the kit is asked for.
set(later apple-touch-icon.png icon-192.png icon-512.png icon-maskable-512.png zek-kit.js zek-kit-glue.js zek-kit.wasm)
set(listed "")
set(all "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  if(name IN_LIST later)
    string(APPEND listed "  [\"${name}\", \"${digest}\", \"later\"],\n")
  else()
    string(APPEND listed "  [\"${name}\", \"${digest}\"],\n")
  endif()
  string(APPEND all "${name} ${digest}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${WORKER} worker)
string(REPLACE "\"{{version}}\"" "\"${version}\"" worker "${worker}")
string(REPLACE "[/* {{files}} */]" "[\n${listed}]" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(RENAME ${SITE}/sw.js.new ${SITE}/sw.js)
message(STATUS "the site's version is ${version}")
