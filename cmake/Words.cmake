# The word catalogues: po/LANG.po for each language of po/LINGUAS, made into
# gettext's .mo form by msgfmt (which checks each translation's %-places) and
# held in the game library as bytes. A word a catalogue lacks is listed as a
# warning here; the game shows it in English (the test words.catalogues fails).
find_program(LOORUSH_MSGFMT msgfmt REQUIRED)
find_program(LOORUSH_MSGCMP msgcmp REQUIRED)
set(LOORUSH_PO_DIR "${CMAKE_SOURCE_DIR}/po")
file(STRINGS "${LOORUSH_PO_DIR}/LINGUAS" LOORUSH_LINGUAS REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${LOORUSH_PO_DIR}/LINGUAS")
set(LOORUSH_PO_FILES ${LOORUSH_LINGUAS})
list(TRANSFORM LOORUSH_PO_FILES REPLACE "(.+)" "${LOORUSH_PO_DIR}/\\1.po")

function(loorush_word_catalogues target)
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/words")
  set(catalogues "")
  foreach(lang IN LISTS LOORUSH_LINGUAS)
    set(mo "${CMAKE_CURRENT_BINARY_DIR}/words/${lang}.mo")
    add_custom_command(OUTPUT "${mo}"
      COMMAND ${CMAKE_COMMAND} -DMSGFMT=${LOORUSH_MSGFMT} -DMSGCMP=${LOORUSH_MSGCMP}
              -DPO=${LOORUSH_PO_DIR}/${lang}.po -DPOT=${LOORUSH_PO_DIR}/loorush.pot -DMO=${mo}
              -P ${CMAKE_SOURCE_DIR}/cmake/MakeCatalogue.cmake
      DEPENDS "${LOORUSH_PO_DIR}/${lang}.po" "${LOORUSH_PO_DIR}/loorush.pot"
              ${CMAKE_SOURCE_DIR}/cmake/MakeCatalogue.cmake
      COMMENT "Words in ${lang}" VERBATIM)
    list(APPEND catalogues "${mo}")
  endforeach()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/words/Catalogues.cpp")
  add_custom_command(OUTPUT "${source}"
    COMMAND ${CMAKE_COMMAND} "-DLANGS=${LOORUSH_LINGUAS}" -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/words
            -DOUT=${source} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
    DEPENDS ${catalogues} ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
    COMMENT "Word catalogues into the game" VERBATIM)
  target_sources(${target} PRIVATE "${source}")
endfunction()
