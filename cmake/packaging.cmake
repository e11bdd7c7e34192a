# The Debian package (bash tools/package.sh): what `cmake --install` puts
# under /usr, with the dependencies dpkg-shlibdeps finds in the two programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nity)
set(CPACK_PACKAGE_VENDOR "nity")
set(CPACK_PACKAGE_CONTACT "nity maintainers <nity@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sizes a riveted joint between two steel plates in tension")
# CPack puts the summary first and indents the rest.
set(CPACK_PACKAGE_DESCRIPTION "Połączenia nitowe: a desktop tool with a Polish interface that sizes a
riveted joint between two steel plates loaded in tension (nity), and the
same calculation from the command line (nity-calc).")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/build/package)
set(CPACK_STRIP_FILES ON)
include(CPack)
