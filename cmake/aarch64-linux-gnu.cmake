# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# programs are linked statically and run under qemu-aarch64 (qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Header-only packages of the build machine (nlohmann/json) serve the target as
# they are: a folder that holds only them joins the target's root, so that no
# other header of the build machine is seen.
set(NITY_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
if(EXISTS /usr/share/cmake/nlohmann_json AND NOT EXISTS ${NITY_HOST_HEADERS}/share/cmake/nlohmann_json)
  file(MAKE_DIRECTORY ${NITY_HOST_HEADERS}/include ${NITY_HOST_HEADERS}/share/cmake)
  file(CREATE_LINK /usr/include/nlohmann ${NITY_HOST_HEADERS}/include/nlohmann SYMBOLIC)
  file(CREATE_LINK /usr/share/cmake/nlohmann_json ${NITY_HOST_HEADERS}/share/cmake/nlohmann_json SYMBOLIC)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${NITY_HOST_HEADERS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest (and the listing of the tests) run the programs under the emulator.
find_program(NITY_QEMU_AARCH64 qemu-aarch64)
if(NITY_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NITY_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
