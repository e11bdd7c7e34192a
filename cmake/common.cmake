# SPDX-License-Identifier: MIT
# What every part of the build shares: the warning flags and the list of pictures.

# The warnings every target of ours compiles with.
function(nity_warnings)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endforeach()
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
