# What the browser build takes from outside the repository: the static
# WebAssembly archives that hosts/web/build-deps.sh builds from Debian's
# source packages, under the target names the desktop build gets from
# pkg-config, and the font file the desktop draws the labels with, taken from
# its installed Debian package.
set(LOORUSH_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (build-deps.sh)")
if(NOT EXISTS "${LOORUSH_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "LOORUSH_WEB_DEPS (${LOORUSH_WEB_DEPS}) holds no libraries built for the browser; "
                      "run hosts/web/build-deps.sh or make web")
endif()

add_library(PkgConfig::JANSSON INTERFACE IMPORTED)
set_target_properties(PkgConfig::JANSSON PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LOORUSH_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${LOORUSH_WEB_DEPS}/lib/libjansson.a")

# The SDL2_* archives before SDL2, and freetype after SDL2_ttf, for the linker.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LOORUSH_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES
    "${LOORUSH_WEB_DEPS}/lib/libSDL2_ttf.a;${LOORUSH_WEB_DEPS}/lib/libfreetype.a;${LOORUSH_WEB_DEPS}/lib/libSDL2_mixer.a;${LOORUSH_WEB_DEPS}/lib/libSDL2_image.a;${LOORUSH_WEB_DEPS}/lib/libSDL2.a")

# The page ships the labels' font files.
if(NOT EXISTS "${LOORUSH_LABEL_FONT}")
  message(FATAL_ERROR "${LOORUSH_LABEL_FONT} is missing: install fonts-liberation")
endif()
if(NOT EXISTS "${LOORUSH_ROUNDED_FONT}")
  message(FATAL_ERROR "${LOORUSH_ROUNDED_FONT} is missing: install fonts-comfortaa")
endif()
set(LOORUSH_WEB_FONT_PATH "/fonts/LiberationSans-Bold.ttf")  # where the page's file system has them
set(LOORUSH_WEB_ROUNDED_FONT_PATH "/fonts/Comfortaa-Bold.ttf")
