# Assembles the static site: the page's files from PAGE (sw.js made from
# sw.js.in) and the page's pictures (web-*.png) from PICTURES beside the program already in
# SITE, then the service worker listing every file, with a cache version
# made from all their contents.
#   cmake -DPAGE=DIR -DPICTURES=DIR -DSITE=DIR -P MakeSite.cmake
foreach(folder PAGE PICTURES SITE)
  if(NOT IS_DIRECTORY "${${folder}}")
    message(FATAL_ERROR "MakeSite: ${folder} (${${folder}}) is not a folder")
  endif()
endforeach()

file(GLOB page_files "${PAGE}/*")
list(FILTER page_files EXCLUDE REGEX "/sw\\.js\\.in$")
file(GLOB pictures "${PICTURES}/web-*.png")
file(COPY ${page_files} ${pictures} DESTINATION "${SITE}")

file(GLOB site_files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files sw.js)
list(SORT site_files)
set(contents "")
set(listed "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${listed}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
message(STATUS "Site in ${SITE}, cache loorush-${VERSION}")
