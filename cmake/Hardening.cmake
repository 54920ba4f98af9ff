# Hardened as Debian builds its packages: a stack protector, fortified C
# library calls in optimised builds, and relocations made read-only and bound
# at start. Sanitizer builds go without; they bring checks of their own.
if(NOT LOORUSH_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
