# SPDX-License-Identifier: MIT
# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# programs are linked statically and run under qemu-aarch64 (qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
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

# nlohmann/json is header-only: the host's headers serve the target (cross/).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross/nlohmann_json CACHE PATH "")
