# Writes the .mo files of LANGS (in FOLDER) as byte arrays into OUT, with the
# lookup of game/words/Catalogues.h.
#   cmake "-DLANGS=de;fr" -DFOLDER=dir -DOUT=Catalogues.cpp -P EmbedCatalogues.cmake
set(text "// Made by cmake/EmbedCatalogues.cmake from po/*.po.\n#include \"words/Catalogues.h\"\n\nnamespace words {\n\nnamespace {\n\n")
set(table "")
foreach(lang IN LISTS LANGS)
  file(READ "${FOLDER}/${lang}.mo" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND text "const unsigned char k_${lang}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "        {\"${lang}\", {k_${lang}, sizeof k_${lang}}},\n")
endforeach()
string(APPEND text "struct Named {\n    std::string_view code;\n    EmbeddedCatalogue catalogue;\n};\n\n"
  "const Named kCatalogues[] = {\n${table}};\n\n}  // namespace\n\n"
  "const EmbeddedCatalogue* embeddedCatalogue(std::string_view code) {\n"
  "    for (const Named& named : kCatalogues) {\n"
  "        if (named.code == code) return &named.catalogue;\n    }\n    return nullptr;\n}\n\n}  // namespace words\n")
file(WRITE "${OUT}.new" "${text}")
file(RENAME "${OUT}.new" "${OUT}")
