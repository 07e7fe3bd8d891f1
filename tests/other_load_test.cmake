# The pages for another study load than the one that they show, made into OUT and
# checked there as the committed pages are checked:
#
#   cmake -D LOAD=... -D SRC=... -D OUT=... -D FIGURES=... -D FEM1D=... -D CONVERGENCE=...
#         -D ASSEMBLY=... -D METHOD_TEST=... -P tests/other_load_test.cmake
#
# with FIGURES, CONVERGENCE and METHOD_TEST built for that load. The experiments, which
# edit main.cpp and not the study, are not run. Every method test must pass, reading the
# convergence figure drawn for the load; the README made must be as easy to read as the
# committed one must; and no figure may be degenerate: no tolerance or largest
# displacement of 0, no NaN or infinity, and the meshes that the page on numerics names
# must be those that the study's own table gives.
cmake_minimum_required(VERSION 3.21)
function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR " with the study's load f = ${LOAD}: ${text}")
endfunction()
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    fail("${out}\n ${ARGN} failed (${status})")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()
set(pages ${SRC}/cmake/pages.cmake)

file(REMOVE_RECURSE ${OUT})
run(${CMAKE_COMMAND} -D MODE=prepare -D SRC=${SRC} -D OUT=${OUT} -D FIGURES=${FIGURES} -D FEM1D=${FEM1D}
    -D CONVERGENCE=${CONVERGENCE} -D ASSEMBLY=${ASSEMBLY} -P ${pages})
run(${CMAKE_COMMAND} -D MODE=finish -D COMPARE=OFF -D EXPERIMENTS=OFF -D SRC=${SRC} -D OUT=${OUT}
    -D FEM1D=${FEM1D} -D CONVERGENCE=${CONVERGENCE} -P ${pages})
message("pages for f = ${LOAD} made in ${OUT}/pages")
run(${CMAKE_COMMAND} -D MODE=measure -D SRC=${OUT}/pages -P ${pages})

# The claims: every method test, against this load's figure.
set(ENV{FEM1D_CONVERGENCE_SVG} ${OUT}/pages/docs/convergence.svg)
set(ENV{FEM1D_SOURCE_DIR} ${SRC})
run(${METHOD_TEST} --gtest_brief=1)
if(NOT output MATCHES "\\[  PASSED  \\] [1-9][0-9]* tests")
  fail("${METHOD_TEST} ran no test:\n${output}")
endif()
string(REGEX MATCH "\\[  PASSED  \\] [0-9]+ tests" passed "${output}")
message("the method tests for f = ${LOAD}: ${passed}")

# The figures themselves.
execute_process(COMMAND ${FIGURES} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(problems)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9]+) (.*)$")
    set(name ${CMAKE_MATCH_1})
    set(figure_${name} "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_2 MATCHES "(^|[^A-Za-z])(nan|inf|NaN|Inf)")
      list(APPEND problems "${name} is \"${CMAKE_MATCH_2}\"")
    endif()
  endif()
endforeach()
# These are each a size or a mesh that a sentence names, which 0 would make false: "From 0
# elements on", "1e-5 times 0".
foreach(name Tolerance LargestDisplacementUnderTheLoad FloatNodalErrorOnTheFinestMesh
             FloatRoundingOvertakesFrom StudyBest EnvelopeFrom SlopeFrom)
  if(NOT DEFINED figure_${name} OR figure_${name} MATCHES "^-?0([.]0*)?(e[-+]?[0-9]+)?$")
    list(APPEND problems "${name} is \"${figure_${name}}\"")
  endif()
endforeach()
# The study's table: elements, h, the midpoint error in double and in float, the nodal
# error in double and in float, ...
execute_process(COMMAND ${CONVERGENCE} --data OUTPUT_VARIABLE data COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUT}/table.txt "${data}")
execute_process(COMMAND awk "!/^#/ && NF { if (best == \"\" || $4 < least) { least = $4; best = $1 }
                               if ($6 <= $3) from = 0; else if (!from) from = $1 }
                             END { print best, from + 0 }" ${OUT}/table.txt
                OUTPUT_VARIABLE facts OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE " " ";" facts "${facts}")
list(GET facts 0 best)
list(GET facts 1 from)
if(NOT figure_StudyBest STREQUAL best)
  list(APPEND problems "the page on numerics says float's midpoint error is least at ${figure_StudyBest} elements, and the study's table at ${best}")
endif()
if(NOT figure_FloatRoundingOvertakesFrom STREQUAL from)
  list(APPEND problems "the pages say float's rounding overtakes from ${figure_FloatRoundingOvertakesFrom} elements on, and the study's table from ${from}")
endif()
file(READ ${OUT}/pages/docs/numerics.md numerics)
file(READ ${OUT}/pages/README.md readme)
if("${numerics}${readme}" MATCHES "@[A-Za-z0-9_]+@")
  list(APPEND problems "a placeholder is left: ${CMAKE_MATCH_0}")
endif()
if(problems)
  list(JOIN problems "\n  " problems)
  fail("degenerate figures in ${OUT}/pages:\n  ${problems}\n Compute the claim in study/figures.cpp, "
       "or word its sentence in the template so that it holds for any load.")
endif()
message("no figure is degenerate for f = ${LOAD}")
