# SPDX-License-Identifier: MIT
# Writes nity-calc's manual page with its examples as the calculator really answers them:
#   cmake -DCALC=nity-calc -DMANUAL=nity-calc-manual -DTEMPLATE=nity-calc.1.in -DOUTPUT=nity-calc.1 -P examples.cmake
# The synopsis and the options come from the option table (nity-calc-manual).
# Each example is a shell command; the page shows it after "$ ", then its output.
set(ENV{LC_ALL} C)
get_filename_component(calc_dir "${CALC}" DIRECTORY)
set(ENV{PATH} "${calc_dir}:$ENV{PATH}")

# Text for a roff example block: backslashes as \e, a line's leading dot or apostrophe guarded.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "'" "\\(aq" text "${text}")
  string(REGEX REPLACE "(^|\n)([.])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The example: "$ COMMAND", then what it writes; a JSON object is broken after each
# result, with the lines after the first indented, so that it reads on a page.
function(example placeholder command)
  execute_process(COMMAND sh -c "${command}" OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "example '${command}' exited with ${status}")
  endif()
  if(ARGN STREQUAL "JSON")
    string(REPLACE "}," "},\n " output "${output}")
  endif()
  roff("${command}" shown)
  roff("${output}" output)
  string(REGEX REPLACE "\n$" "" output "${output}")
  set(${placeholder} "$ ${shown}\n${output}" PARENT_SCOPE)
endfunction()

example(EXAMPLE_CASE_A "nity-calc --plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2")
example(EXAMPLE_COVER "printf '100\\t8\\t2\\tSt3S\\tSt3N\\tcover\\n' | nity-calc --batch --decimal-separator ,")
example(EXAMPLE_JSON "nity-calc --plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --format json" JSON)
example(EXAMPLE_BAD_LINES "printf '1\\033[2J\\t8\\t2\\tSt3S\\tSt3N\\tlap\\n100\\t8\\t2\\tSt3\\tSt3N\\tlap\\n' | nity-calc --batch")
foreach(section SYNOPSIS OPTIONS)
  string(TOLOWER ${section} name)
  execute_process(COMMAND "${MANUAL}" ${name} OUTPUT_VARIABLE ${section} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nity-calc-manual ${name} exited with ${status}")
  endif()
  string(REGEX REPLACE "\n$" "" ${section} "${${section}}")
endforeach()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
