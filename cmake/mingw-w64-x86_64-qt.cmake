# SPDX-License-Identifier: MIT
# Cross-build of the window for 64-bit Windows: the mingw-w64 toolchain with the
# Qt that tools/qt-windows.sh builds into the cache folder.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_nity_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(_nity_cache "$ENV{HOME}/.cache")
endif()
set(NITY_QT_WINDOWS "${_nity_cache}/nity/qt-6.4.2-mingw" CACHE PATH "Qt for Windows (bash tools/qt-windows.sh)")
list(APPEND CMAKE_FIND_ROOT_PATH ${NITY_QT_WINDOWS})
# moc, rcc and uic come from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# The program and the Qt DLLs share one C++ run time (libstdc++-6.dll and its
# companions shipped beside them), so nothing is linked in statically here.
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
