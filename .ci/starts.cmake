# cmake -DPACKAGE=PACKAGE -P starts.cmake -- COMMAND...
# Runs COMMAND once, in an empty folder of its own, and fails unless it exits 0. Its
# first word is a program that the Debian package PACKAGE brings, such as an emulator
# (qemu-arm from qemu-user, wine from wine). Where the command cannot start, the check
# says what it lacks, in one line after the program's own messages: the package, or
# the DLL or program interpreter that the program under the emulator asks for.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_arguments.cmake)
set(command ${script_arguments})
if(NOT command OR NOT PACKAGE)
  message(FATAL_ERROR "usage: cmake -DPACKAGE=PACKAGE -P starts.cmake -- COMMAND...")
endif()
list(GET command 0 program)
find_program(found ${program} NO_CACHE)
if(NOT found)
  message(FATAL_ERROR " ${program} is not on PATH: install ${PACKAGE}, which brings it (Debian: apt-get install ${PACKAGE})")
endif()

string(RANDOM LENGTH 12 name)
if(DEFINED ENV{TMPDIR})
  set(folder $ENV{TMPDIR}/starts-${name})
else()
  set(folder /tmp/starts-${name})
endif()
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${command} WORKING_DIRECTORY ${folder} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE_RECURSE ${folder})
list(JOIN command " " shown)
if(status EQUAL 0)
  message(STATUS "${shown} starts and exits 0")
  return()
endif()

# What the program said, then what it lacks.
message("${out}${err}")
list(LENGTH command n)
if(n GREATER 1)
  list(GET command 1 started)
  get_filename_component(started ${started} NAME)
else()
  set(started ${program})
endif()
string(REGEX MATCHALL "Library [^ \r\n]+ \\(which is needed by" dlls "${err}")
list(TRANSFORM dlls REPLACE "^Library ([^ ]+) .*" "\\1")
list(REMOVE_DUPLICATES dlls)
if(dlls)
  list(JOIN dlls ", " dlls)
  message(FATAL_ERROR " ${started} cannot start under ${program}: it needs ${dlls}, which Wine finds "
                      "nowhere: link it statically (FEM1D_STATIC)")
elseif(err MATCHES "Could not open '([^']+)'")
  message(FATAL_ERROR " ${started} cannot start under ${program}: it asks for the program "
                      "interpreter ${CMAKE_MATCH_1}, which is not here: link it statically (FEM1D_STATIC)")
endif()
message(FATAL_ERROR " ${shown} exits with status ${status}")
