# SPDX-License-Identifier: MIT
# nlohmann/json for a cross-build: the host's header-only library, seen through
# a directory that holds nothing else, so the host's /usr/include (glibc's
# headers) never reaches the cross compiler.
set(_nity_json_dir ${CMAKE_BINARY_DIR}/host-headers)
if(NOT EXISTS ${_nity_json_dir}/nlohmann)
  file(MAKE_DIRECTORY ${_nity_json_dir})
  file(CREATE_LINK /usr/include/nlohmann ${_nity_json_dir}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_nity_json_dir})
endif()
