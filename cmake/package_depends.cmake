# SPDX-License-Identifier: MIT
# Read by cpack before it makes the Debian package: the Depends line from
# dpkg-shlibdeps on the built programs (NITY_PACKAGED_BINARIES).
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
  set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
  file(MAKE_DIRECTORY ${work}/debian)
  file(WRITE ${work}/debian/control "")
  set(arguments)
  foreach(binary IN LISTS NITY_PACKAGED_BINARIES)
    list(APPEND arguments "-e${binary}")
  endforeach()
  execute_process(COMMAND ${DPKG_SHLIBDEPS} -O ${arguments}
    WORKING_DIRECTORY ${work}
    OUTPUT_VARIABLE substvars ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${warnings}")
  endif()
  string(REGEX MATCH "shlibs:Depends=([^\n]*)" found "${substvars}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
