# What `make install` puts below the prefix, and the Debian package made of
# it by CPack. The layout's folders are set in InstallLayout.cmake.
set(LOORUSH_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")
set(LOORUSH_GENERATED "${CMAKE_BINARY_DIR}/packaging")

# The program, then its pictures and sounds (the SVG sources and the browser
# page's own web-* pictures stay behind).
install(TARGETS loorush RUNTIME DESTINATION ${LOORUSH_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${LOORUSH_ASSET_DIR}/images DESTINATION ${LOORUSH_INSTALL_ASSET_DIR}
        FILES_MATCHING PATTERN "*.png" PATTERN "svg" EXCLUDE PATTERN "web-*" EXCLUDE)
install(DIRECTORY ${LOORUSH_ASSET_DIR}/sounds DESTINATION ${LOORUSH_INSTALL_ASSET_DIR}
        FILES_MATCHING PATTERN "*.ogg")

# The icons, one per size of the list, and the drawing they are made from.
file(STRINGS ${LOORUSH_PACKAGING}/icon-sizes.txt LOORUSH_ICON_SIZES)
separate_arguments(LOORUSH_ICON_SIZES UNIX_COMMAND "${LOORUSH_ICON_SIZES}")
foreach(size ${LOORUSH_ICON_SIZES})
  install(FILES ${LOORUSH_PACKAGING}/icons/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${LOORUSH_APP_ID}.png)
endforeach()
install(FILES ${LOORUSH_PACKAGING}/icons/loorush.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${LOORUSH_APP_ID}.svg)

# The AppStream metadata, with every language's words of po/ (msgfmt's XML
# mode), and the manual page compressed as Debian wants it.
configure_file(${LOORUSH_PACKAGING}/loorush.metainfo.xml.in ${LOORUSH_GENERATED}/english.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${LOORUSH_GENERATED}/${LOORUSH_APP_ID}.metainfo.xml
                   COMMAND ${LOORUSH_MSGFMT} --xml --template=${LOORUSH_GENERATED}/english.metainfo.xml
                           -d ${LOORUSH_PO_DIR} -o ${LOORUSH_GENERATED}/${LOORUSH_APP_ID}.metainfo.xml
                   DEPENDS ${LOORUSH_GENERATED}/english.metainfo.xml ${LOORUSH_PO_DIR}/LINGUAS ${LOORUSH_PO_FILES}
                   VERBATIM)
install(FILES ${LOORUSH_GENERATED}/${LOORUSH_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The menu entry's words in every language (msgfmt's desktop mode); the
# program's path is filled in when installing, below.
add_custom_command(OUTPUT ${LOORUSH_GENERATED}/loorush.desktop.in
                   COMMAND ${LOORUSH_MSGFMT} --desktop --template=${LOORUSH_PACKAGING}/loorush.desktop.in
                           -d ${LOORUSH_PO_DIR} -o ${LOORUSH_GENERATED}/loorush.desktop.in
                   DEPENDS ${LOORUSH_PACKAGING}/loorush.desktop.in ${LOORUSH_PO_DIR}/LINGUAS ${LOORUSH_PO_FILES}
                   VERBATIM)
configure_file(${LOORUSH_PACKAGING}/loorush.6.in ${LOORUSH_GENERATED}/loorush.6 @ONLY)
add_custom_command(OUTPUT ${LOORUSH_GENERATED}/loorush.6.gz
                   COMMAND gzip -9n -c ${LOORUSH_GENERATED}/loorush.6 > ${LOORUSH_GENERATED}/loorush.6.gz
                   DEPENDS ${LOORUSH_GENERATED}/loorush.6 VERBATIM)
# The package's version is the project's; its changelog must begin with it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LOORUSH_PACKAGING}/changelog)
file(STRINGS ${LOORUSH_PACKAGING}/changelog LOORUSH_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT LOORUSH_CHANGELOG_TOP MATCHES "^loorush \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${LOORUSH_CHANGELOG_TOP}', not version ${PROJECT_VERSION}")
endif()
add_custom_command(OUTPUT ${LOORUSH_GENERATED}/changelog.gz
                   COMMAND gzip -9n -c ${LOORUSH_PACKAGING}/changelog > ${LOORUSH_GENERATED}/changelog.gz
                   DEPENDS ${LOORUSH_PACKAGING}/changelog VERBATIM)
install(FILES ${LOORUSH_GENERATED}/loorush.6.gz DESTINATION share/man/man6)
install(FILES ${LOORUSH_PACKAGING}/copyright ${LOORUSH_GENERATED}/changelog.gz DESTINATION share/doc/loorush)

# The menu entry names the installed program by its full path, which is known
# only when installing (make install's PREFIX, or /usr in the package); it is
# written straight to its place, so that installs to different places at once
# do not share a file.
install(CODE "
  set(LOORUSH_APP_ID \"${LOORUSH_APP_ID}\")
  set(LOORUSH_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${LOORUSH_INSTALL_PROGRAM_DIR}/loorush\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${LOORUSH_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${LOORUSH_GENERATED}/loorush.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
")

# Everything installed that the build makes: `make run`, `make install` and
# `make package` build this instead of the tests, benchmarks and fuzzers, and
# installing (or packaging) builds nothing more.
add_custom_target(game ALL DEPENDS loorush ${LOORUSH_GENERATED}/loorush.6.gz ${LOORUSH_GENERATED}/changelog.gz
                  ${LOORUSH_GENERATED}/${LOORUSH_APP_ID}.metainfo.xml ${LOORUSH_GENERATED}/loorush.desktop.in)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The Debian package: its dependencies are the library packages the program
# links (dpkg-shlibdeps) and the fonts its labels are drawn with.
set(LOORUSH_FONT_PACKAGE "fonts-liberation, fonts-comfortaa" CACHE STRING "Debian packages of the fonts the labels use")
set(LOORUSH_MAINTAINER "Loo Rush Games <feedback@loorush.example>" CACHE STRING "The package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loorush)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# Installed through DESTDIR with the prefix /usr, so that the menu entry's
# path is the one the package puts the program at.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quick bathroom games for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Eight mini-games of three seconds each for children from three to six,
about washing hands and using the toilet, chained under a shrinking timer
bar, with lives, a score and a high score. Played with the mouse or a touch
screen, with no reading needed.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LOORUSH_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${LOORUSH_FONT_PACKAGE})
# Links the grown-ups' gate lets through open with /usr/bin/xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
