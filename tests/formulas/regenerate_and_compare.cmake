# SPDX-License-Identifier: MIT
# Runs gen-formulas (in LANGUAGE, when given) into OUTPUT and fails unless it
# equals COMMITTED byte for byte.
set(language_option)
if(DEFINED LANGUAGE)
  set(language_option --lang ${LANGUAGE})
endif()
execute_process(COMMAND ${GENERATOR} ${language_option} ${OUTPUT} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen-formulas failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what gen-formulas makes now; "
                      "copy ${OUTPUT} over it if the change is intended")
endif()
