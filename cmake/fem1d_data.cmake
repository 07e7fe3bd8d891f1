# fem1d's data, read from main.cpp, where it is stated once: the bar's length L, the
# number of nodes N and the end load P. Everything else that states or uses them, the
# study, the tests, the figures and the pages, takes them from here.
#
#   cmake -D MAIN=main.cpp -D OUT=fem1d_data.h -P cmake/fem1d_data.cmake
#     writes them as a C++ header, namespace fem1d_data, where they differ from OUT's;
#   cmake -D MAIN=main.cpp -D FORMAT=shell -P cmake/fem1d_data.cmake
#     prints them as shell assignments: length=100 nodes=4 end_load=-500.
#
# Each is main.cpp's declaration as it is written there; one that no longer matches
# stops the build with a message that says which.
cmake_minimum_required(VERSION 3.21) # file(COPY_FILE)

file(READ ${MAIN} source)
string(REPLACE ";" "," source "${source}") # no list separators in what follows
# Each is found by its type and by the comment that names it, not by its name, which
# main.cpp may change: "constexpr double length = 100.0; // L".
set(number "-?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?")
foreach(entry "length|double||L" "nodes|int||N" "end_load|float|[fF]?|P")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 type)
  list(GET entry 2 suffix)
  list(GET entry 3 symbol)
  string(REGEX MATCHALL "constexpr ${type} [A-Za-z_][A-Za-z0-9_]* = ${number}${suffix}, *// ${symbol}[^A-Za-z0-9_]"
         found "${source}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR " fem1d's data: ${MAIN} has ${count} lines, not one, of the form\n"
                        "   constexpr ${type} NAME = NUMBER; // ${symbol}\n"
                        " from which the study, the tests and the pages take ${symbol}. Keep one such\n"
                        " declaration, with its comment, in main.cpp, or edit cmake/fem1d_data.cmake\n"
                        " to read it as it is now.")
  endif()
  string(REGEX MATCH "= (${number})" _ "${found}")
  set(${name} "${CMAKE_MATCH_1}")
endforeach()

if(FORMAT STREQUAL shell)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "length=${length} nodes=${nodes} end_load=${end_load}")
  return()
endif()
file(WRITE ${OUT}.new
"// fem1d's data as main.cpp states it, written by cmake/fem1d_data.cmake: edit main.cpp.
#ifndef FEM1D_DATA_H
#define FEM1D_DATA_H

namespace fem1d_data {

constexpr double length = ${length}; // L
constexpr int nodes = ${nodes};       // N
constexpr float end_load = static_cast<float>(${end_load}); // P, at s = L

} // namespace fem1d_data

#endif
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
