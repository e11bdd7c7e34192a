# SPDX-License-Identifier: MIT
# The Linux nity-calc the cross-built one is compared with, built beside the
# cross-build (without its toolchain):
#   cmake -DSOURCE=DIR -DBINARY=DIR -P native_calculator.cmake
execute_process(
  COMMAND env -u CMAKE_TOOLCHAIN_FILE ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} --log-level=WARNING
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DNITY_CORE_ONLY=ON -DNITY_BENCH=OFF
          -DBUILD_TESTING=OFF
  COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{JOBS})
  set(jobs $ENV{JOBS})
else()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target nity-calc -j ${jobs} COMMAND_ERROR_IS_FATAL ANY)
