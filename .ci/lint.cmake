# cmake -DKIND=scripts|sources -P lint.cmake -- LINTER [ARGUMENT...]
# Runs LINTER with its arguments on every file of KIND that git tracks in the current
# folder, listed as the check runs, so that a file added since the configure is not
# missed, and fails where it finds anything or where git tracks no such file:
#   scripts  shell scripts: named *.sh or *.bash, or with a first line that runs sh or
#            bash, with or without options (#!/bin/sh -eu, #!/usr/bin/env bash)
#   sources  C++ sources and headers, by any of their usual names, but not the
#            stand-in for an old Eigen's header that a test configures with, which is
#            Eigen's text
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_arguments.cmake)
set(linter ${script_arguments})
if(NOT linter OR NOT KIND MATCHES "^(scripts|sources)$")
  message(FATAL_ERROR "usage: cmake -DKIND=scripts|sources -P lint.cmake -- LINTER [ARGUMENT...]")
endif()

execute_process(COMMAND git -c core.quotePath=off ls-files OUTPUT_VARIABLE tracked COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" tracked "${tracked}")
set(files)
foreach(file IN LISTS tracked)
  if(file STREQUAL "" OR IS_SYMLINK "${file}" OR IS_DIRECTORY "${file}" OR NOT EXISTS "${file}")
    continue()
  endif()
  if(KIND STREQUAL sources)
    if(file MATCHES "\\.(cpp|cc|cxx|c\\+\\+|h|hpp|hh|hxx)$" AND NOT file MATCHES "^tests/eigen-3\\.2/")
      list(APPEND files ${file})
    endif()
  elseif(file MATCHES "\\.(sh|bash)$")
    list(APPEND files ${file})
  else()
    file(READ ${file} head LIMIT 200)
    if(head MATCHES "^#![^\n]*[/ ](ba)?sh( [^\n]*)?(\n|$)")
      list(APPEND files ${file})
    endif()
  endif()
endforeach()
list(GET linter 0 name)
if(NOT files)
  message(FATAL_ERROR "git tracks no file of the kind ${KIND} here for ${name}")
endif()
list(LENGTH files n)
list(JOIN files " " listed)
message(STATUS "${name} on the ${n} ${KIND} that git tracks: ${listed}")
execute_process(COMMAND ${linter} ${files} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR " ${name} finds what to change above (status ${status})")
endif()
