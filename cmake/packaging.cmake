# SPDX-License-Identifier: MIT
# The Debian package (bash tools/package.sh): what `cmake --install` puts
# under /usr, with the dependencies dpkg-shlibdeps finds in the programs.

# The one place that names the package's maintainer (the control file and the changelog).
set(NITY_MAINTAINER "nity maintainers <maintainers@nity.example.org>"
    CACHE STRING "The Debian package's maintainer, \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nity)
set(CPACK_PACKAGE_VENDOR "nity")
set(CPACK_PACKAGE_CONTACT "${NITY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sizes a riveted joint between two steel plates in tension")
# CPack puts the summary first and indents the rest.
set(CPACK_PACKAGE_DESCRIPTION "Połączenia nitowe: a desktop tool with a Polish interface that sizes a
riveted joint between two steel plates loaded in tension (nity), and the
same calculation from the command line (nity-calc).")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/build/package)
set(CPACK_STRIP_FILES ON)
# Files are owned by root and not writable by others, whoever builds.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The dependencies come from dpkg-shlibdeps run on the built programs when the
# package is made (cmake/package_depends.cmake): CPack's own SHLIBDEPS would also
# add ldconfig calls for the private printing module, which is no library others
# link to, and those maintainer scripts leave the package in state "rc" on removal.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
if(TARGET nity)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package_depends.cmake CONTENT
"set(NITY_PACKAGED_BINARIES \"$<TARGET_FILE:nity>;$<TARGET_FILE:nity-calc>;$<TARGET_FILE:nity-print>\")
include(\"${PROJECT_SOURCE_DIR}/cmake/package_depends.cmake\")
")
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_depends.cmake)

  # Beside the programs: the licence and the changelog, as Debian keeps them.
  set(doc_dir ${PROJECT_BINARY_DIR}/package-doc)
  configure_file(${PROJECT_SOURCE_DIR}/debian/changelog.in ${doc_dir}/changelog @ONLY)
  add_custom_command(OUTPUT ${doc_dir}/changelog.gz
    COMMAND gzip -9nf -k ${doc_dir}/changelog
    DEPENDS ${doc_dir}/changelog
    COMMENT "Compressing the changelog")
  add_custom_target(nity-package-doc ALL DEPENDS ${doc_dir}/changelog.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${doc_dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nity)

  # As Debian's own packages are: without the compiler's name in each binary.
  if(CMAKE_OBJCOPY)
    install(CODE "
      foreach(binary bin/nity bin/nity-calc ${CMAKE_INSTALL_LIBDIR}/nity/libnity-print.so)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\")
      endforeach()")
  endif()
endif()
include(CPack)
