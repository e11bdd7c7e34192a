# SPDX-License-Identifier: MIT
# What every part of the build shares: the warning flags and the list of pictures.

# The warnings every target compiles with (the product, tests, benchmarks,
# fuzzers, the web core): set here for the whole tree. NITY_WERROR makes them
# errors; the presets CI builds with (those tools/test.sh runs) turn it on.
set(NITY_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
# Clang's -Wconversion also takes in sign changes, which GCC's (for C++) leaves
# to -Wsign-conversion: the same set of warnings under both (fuzz, web).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND NITY_WARNING_FLAGS -Wno-sign-conversion)
endif()
# GCC 12 at -O3 (the Release builds, as for Windows) sees overlapping copies in
# std::string's own inlined code where a literal and a string are added: a
# known false alarm of that compiler (fixed in 13), kept out there alone.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND NITY_WARNING_FLAGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
option(NITY_WERROR "Treat compiler warnings as errors" OFF)
if(NITY_WERROR)
  list(APPEND NITY_WARNING_FLAGS -Werror)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${NITY_WARNING_FLAGS}>")
# Every target already has the flags above: a CMakeLists written before they
# were set for the tree, which names its targets here, gets nothing more.
function(nity_warnings)
endfunction()

# The joint drawings, resources/drawings/<name>.bmp: one for each drawing a row of
# core/joint_kinds.h names.
set(NITY_DRAWINGS lap cover)
# Every picture the layouts name, below resources/: the drawings, the formulas, the icon.
set(NITY_PICTURES)
foreach(name IN LISTS NITY_DRAWINGS)
  list(APPEND NITY_PICTURES drawings/${name}.bmp)
endforeach()
# The formulas in Polish and in English (the .ts file names the English one).
list(APPEND NITY_PICTURES formulas/wzory.bmp formulas/wzory_en.bmp icon/hammer.xpm)
