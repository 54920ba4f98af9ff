# Assembles the static site: the page's files from PAGE (sw.js made from
# sw.js.in) and the page's pictures (web-*.png) from PICTURES beside the program already in
# SITE, the game's double-size pictures from DOUBLE_SIZE_PICTURES in
# pictures-2x/ with their list (index.json), then the service worker
# listing every file it keeps at once, with a cache version made from all
# their contents. The double-size pictures are left out of that list: the
# page fetches them only where they are drawn, and the worker keeps them then.
# LANGUAGE_PICTURES holds a folder of pictures for each language (de/, fr/...),
# and PO_DIR each language's catalogue, whose words make its own manifest.
#   cmake -DPAGE=DIR -DPICTURES=DIR -DLANGUAGE_PICTURES=DIR -DPO_DIR=DIR -DDOUBLE_SIZE_PICTURES=DIR
#         -DSITE=DIR -P MakeSite.cmake
foreach(folder PAGE PICTURES LANGUAGE_PICTURES PO_DIR DOUBLE_SIZE_PICTURES SITE)
  if(NOT IS_DIRECTORY "${${folder}}")
    message(FATAL_ERROR "MakeSite: ${folder} (${${folder}}) is not a folder")
  endif()
endforeach()

file(GLOB page_files "${PAGE}/*")
list(FILTER page_files EXCLUDE REGEX "/sw\\.js\\.in$")
file(GLOB pictures "${PICTURES}/web-*.png")
file(COPY ${page_files} ${pictures} DESTINATION "${SITE}")

# Each language's own pictures in a folder named after their contents, so that
# the worker's copies of a language's pictures last as long as they do, and
# languages.js listing them for the page, which fetches only its language's.
file(GLOB LANGUAGES LIST_DIRECTORIES true RELATIVE "${LANGUAGE_PICTURES}" "${LANGUAGE_PICTURES}/*")
list(FILTER LANGUAGES EXCLUDE REGEX "\\.stamp$")
list(SORT LANGUAGES)
set(contents "")
foreach(lang IN LISTS LANGUAGES)
  file(GLOB own RELATIVE "${LANGUAGE_PICTURES}/${lang}" "${LANGUAGE_PICTURES}/${lang}/*.png")
  list(SORT own)
  foreach(name IN LISTS own)
    file(SHA256 "${LANGUAGE_PICTURES}/${lang}/${name}" hash)
    string(APPEND contents "${lang}/${name} ${hash}\n")
  endforeach()
endforeach()
string(SHA256 pictures_version "${contents}")
string(SUBSTRING "${pictures_version}" 0 16 PICTURES_VERSION)
file(GLOB old_pictures LIST_DIRECTORIES true "${SITE}/pictures-*")
if(old_pictures)
  file(REMOVE_RECURSE ${old_pictures})
endif()
set(listed_languages "  en: []")
foreach(lang IN LISTS LANGUAGES)
  file(COPY "${LANGUAGE_PICTURES}/${lang}" DESTINATION "${SITE}/pictures-${PICTURES_VERSION}")
  file(GLOB own RELATIVE "${LANGUAGE_PICTURES}/${lang}" "${LANGUAGE_PICTURES}/${lang}/*.png")
  list(SORT own)
  list(TRANSFORM own REPLACE "(.+)" "'pictures-${PICTURES_VERSION}/${lang}/\\1'")
  list(JOIN own ", " own_list)
  string(APPEND listed_languages ",\n  ${lang}: [${own_list}]")
endforeach()
file(WRITE "${SITE}/languages.js"
  "// Made by MakeSite.cmake: each language the game speaks, with its own pictures.\n"
  "self.loorushLanguagePictures = {\n${listed_languages}\n};\n")

# A manifest for each language, manifest.LANG.webmanifest, with its catalogue's
# description (the English one where the catalogue has none); the page links
# the one of its language.
file(READ "${PAGE}/manifest.webmanifest" manifest)
if(NOT manifest MATCHES "\"description\": \"([^\"]*)\"")
  message(FATAL_ERROR "MakeSite: ${PAGE}/manifest.webmanifest has no description")
endif()
set(english "${CMAKE_MATCH_1}")
file(GLOB old_manifests "${SITE}/manifest.*.webmanifest")
if(old_manifests)
  file(REMOVE ${old_manifests})
endif()
foreach(lang IN LISTS LANGUAGES)
  execute_process(COMMAND msggrep --no-wrap --msgid --fixed-strings -e "${english}" "${PO_DIR}/${lang}.po"
                  OUTPUT_VARIABLE found COMMAND_ERROR_IS_FATAL ANY)
  string(FIND "${found}" "msgid \"${english}\"" at)
  set(translated "")
  if(at GREATER -1)
    string(SUBSTRING "${found}" ${at} -1 found)
    if(found MATCHES "\nmsgstr \"([^\n]*)\"")
      set(translated "${CMAKE_MATCH_1}")
    endif()
  endif()
  if(translated STREQUAL "")
    message(WARNING "${PO_DIR}/${lang}.po has no words for the manifest's description; it stays English")
    set(translated "${english}")
  endif()
  string(REPLACE "\"description\": \"${english}\"" "\"description\": \"${translated}\"" own "${manifest}")
  file(WRITE "${SITE}/manifest.${lang}.webmanifest" "${own}")
endforeach()

set(double_size "${SITE}/pictures-2x")
file(REMOVE_RECURSE "${double_size}")
file(GLOB double_size_pictures RELATIVE "${DOUBLE_SIZE_PICTURES}" "${DOUBLE_SIZE_PICTURES}/*.png")
list(FILTER double_size_pictures EXCLUDE REGEX "^web-")
list(SORT double_size_pictures)
set(double_size_list "")
foreach(name IN LISTS double_size_pictures)
  file(COPY "${DOUBLE_SIZE_PICTURES}/${name}" DESTINATION "${double_size}")
  string(APPEND double_size_list "${double_size_list_comma}\"${name}\"")
  set(double_size_list_comma ",")
endforeach()
file(WRITE "${double_size}/index.json" "[${double_size_list}]\n")

file(GLOB site_files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files sw.js)
list(SORT site_files)
set(contents "")
set(listed "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND listed ", '${name}'")
endforeach()
foreach(name IN LISTS double_size_pictures)
  file(SHA256 "${double_size}/${name}" hash)
  string(APPEND contents "pictures-2x/${name} ${hash}\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${listed}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
message(STATUS "Site in ${SITE}, cache loorush-${VERSION}")
