# The address and undefined-behaviour sanitizers, all their settings in one
# place: how the code is built, and how a sanitized program behaves when a
# check fires (SanitizerOptions.cpp, linked into every program of the build,
# so no run needs ASAN_OPTIONS or UBSAN_OPTIONS set).
option(LOORUSH_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(LOORUSH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  add_library(loorush_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  # Every target made from here on: a program gets the options' object, and
  # the libraries it links hold copies the linker never needs.
  link_libraries(loorush_sanitizer_options)
endif()
