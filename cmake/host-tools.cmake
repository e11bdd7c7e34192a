# SPDX-License-Identifier: MIT
# In a cross-build the pictures and icons are still made on the build machine:
# bake-pictures and gen-icons are built natively (with the host's Qt) into
# NITY_HOST_TOOLS at configure time and used from there as imported programs.
set(NITY_HOST_TOOLS "${PROJECT_BINARY_DIR}/host" CACHE PATH "Native build of the picture tools for a cross-build")
set(_nity_host_tools bake-pictures gen-icons)
set(_nity_bake-pictures_path tools/pictures/bake-pictures)
set(_nity_gen-icons_path tools/drawings/gen-icons)
execute_process(
  COMMAND env -u CMAKE_TOOLCHAIN_FILE ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${NITY_HOST_TOOLS}
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DNITY_BENCH=OFF -DBUILD_TESTING=OFF --log-level=WARNING
  RESULT_VARIABLE _nity_failed OUTPUT_QUIET)
if(NOT _nity_failed)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${NITY_HOST_TOOLS} --target ${_nity_host_tools}
                  RESULT_VARIABLE _nity_failed OUTPUT_QUIET)
endif()
if(_nity_failed)
  message(FATAL_ERROR "The native picture tools could not be built in ${NITY_HOST_TOOLS}")
endif()
foreach(_tool IN LISTS _nity_host_tools)
  add_executable(${_tool} IMPORTED GLOBAL)
  set_target_properties(${_tool} PROPERTIES IMPORTED_LOCATION "${NITY_HOST_TOOLS}/${_nity_${_tool}_path}")
endforeach()
