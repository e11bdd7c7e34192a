# SPDX-License-Identifier: MIT
# A Windows program's own resources (resources/windows/program.rc.in): its
# version information, its manifest and, where the icon is built (the window's
# build, not the core alone), the hammer icon.
#   nity_windows_resources(TARGET NAME DESCRIPTION MANIFEST)
function(nity_windows_resources target name description manifest)
  set(NITY_RC_NAME ${name})
  set(NITY_RC_DESCRIPTION ${description})
  set(NITY_RC_MANIFEST ${manifest})
  set(depends ${manifest})
  if(NOT NITY_CORE_ONLY)
    set(icon ${PROJECT_BINARY_DIR}/resources/nity.ico)
    set(NITY_RC_ICON "1 ICON \"${icon}\"")
    list(APPEND depends ${icon})
    add_dependencies(${target} nity-icons)
  else()
    set(NITY_RC_ICON "")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
