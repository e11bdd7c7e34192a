# SPDX-License-Identifier: MIT
# Writes a C++ source that holds one file as a byte array:
#   cmake -DNAME=lapBmp -DFILE=lap.bmp -DOUTPUT=lapBmp.cpp -P embed.cmake
# defines core::embedded::lapBmp[] and core::embedded::lapBmpSize.
file(READ "${FILE}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 row)
string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
get_filename_component(shown "${FILE}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${shown}; do not edit.\n#include <cstddef>\n\nnamespace core::embedded {\n\n"
  "extern const unsigned char ${NAME}[] = {\n${bytes}};\n"
  "extern const std::size_t ${NAME}Size = ${size};\n\n}  // namespace core::embedded\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
