# cmake -DWHAT=TEXT -P verdict.cmake -- COMMAND...
# Runs COMMAND, a configure or a build, and shows its output; where it fails, the last
# line says so in one line with the first error that the output names, the compiler's
# or CMake's, which is where to look first: "TEXT fails (status N): ERROR".
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_arguments.cmake)
if(NOT WHAT OR NOT script_arguments)
  message(FATAL_ERROR "usage: cmake -DWHAT=TEXT -P verdict.cmake -- COMMAND...")
endif()
execute_process(COMMAND ${script_arguments} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
message(NOTICE "${said}")
if(NOT status EQUAL 0)
  # CMake's own errors give their text on the lines after "CMake Error at FILE:LINE".
  string(REPLACE ";" "&#59;" said "${said}")
  set(first)
  if(said MATCHES "(CMake Error[^\n]*)\n+ *([^\n]+)")
    set(first "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  elseif(said MATCHES "([^\n]*([Ee]rror|ERROR):[^\n]*)")
    set(first "${CMAKE_MATCH_1}")
  elseif(said MATCHES "([^\n]*[Ee]rror [0-9][^\n]*)")
    set(first "${CMAKE_MATCH_1}")
  endif()
  string(REPLACE "&#59;" ";" first "${first}")
  string(STRIP "${first}" first)
  if(first)
    message(FATAL_ERROR " ${WHAT} fails (status ${status}), first at: ${first}")
  endif()
  message(FATAL_ERROR " ${WHAT} fails (status ${status}), as above")
endif()
