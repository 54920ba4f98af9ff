# loorush_embed_file(INPUT OUTPUT NAME): writes a C++ source defining the
# file's bytes as `const unsigned char NAME[]` and their count as `NAME_size`,
# so that a program carries the file in itself. Made again when INPUT changes.
function(loorush_embed_file input output name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  file(CONFIGURE OUTPUT ${output} CONTENT "// Made by CMake from ${input}; do not edit.
#include <cstddef>

extern const unsigned char ${name}[] = {
    ${bytes}
};
extern const std::size_t ${name}_size = sizeof ${name};
" @ONLY)
endfunction()
