# cmake -DBUILD=BUILD -DJUNIT=FILE [-DSKIPS=TEST,...] -DTESTS=FOLDER [-DLABEL=REGEX] [-DNAME=REGEX] -P skips.cmake
# cmake -DBUILD=BUILD -DJUNIT=FILE [-DSKIPS=TEST,...] -DPRESET=PRESET -P skips.cmake
# cmake -DBUILD=BUILD -DJUNIT=FILE [-DSKIPS=TEST,...] -P skips.cmake -- COMMAND...
# Runs ctest on the build folder FOLDER, on its tests whose label or name matches REGEX,
# or with the test preset PRESET, keeping each test's result and output in the JUnit
# file FILE; or runs COMMAND, which runs a GoogleTest program once, as the contract
# tests' fem1d_test, and keeps its results in FILE as GoogleTest writes them
# (GTEST_OUTPUT). It fails where a test fails, where none runs, and where a test is
# skipped, since a skipped test has shown nothing: any test but those that SKIPS
# names, the ones that the build BUILD is expected to skip, and each of those where it
# is not skipped. A skip is either CTest's own (a test reported Skipped, or disabled)
# or GoogleTest's within one CTest test, whose output names the test that it skipped,
# as where a cross build runs its method tests as one CTest test, or in GoogleTest's
# own report of COMMAND. (ctest's options are not passed
# through cmake's command line, where cmake itself would take -L and -N.)
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_arguments.cmake)
if(script_arguments)
  set(ctest ${script_arguments})
elseif(PRESET)
  set(ctest ${CMAKE_CTEST_COMMAND} --preset ${PRESET})
elseif(TESTS)
  # Never CI's own checks, which the ci preset's folder holds too.
  set(ctest ${CMAKE_CTEST_COMMAND} --test-dir ${TESTS} --no-tests=error --output-on-failure --exclude-regex "^ci\\.")
  if(LABEL)
    list(APPEND ctest --label-regex ${LABEL})
  endif()
  if(NAME)
    list(APPEND ctest --tests-regex ${NAME})
  endif()
endif()
if(NOT ctest OR NOT BUILD OR NOT JUNIT)
  message(FATAL_ERROR "usage: cmake -DBUILD=BUILD -DJUNIT=FILE [-DSKIPS=TEST,...] -DTESTS=FOLDER [-DLABEL=REGEX] "
                      "[-DNAME=REGEX] | -DPRESET=PRESET | -- COMMAND... -P skips.cmake")
endif()
string(REPLACE "," ";" expected "${SKIPS}")

# unescaped(VARIABLE TEXT): TEXT with XML's entities replaced, &amp; last. Each holds a
# semicolon, at which a CMake list would split.
function(unescaped variable text)
  string(REPLACE "&#x0A;" "\n" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE ${JUNIT})
if(script_arguments)
  set(ENV{GTEST_OUTPUT} xml:${JUNIT})
  execute_process(COMMAND ${ctest} RESULT_VARIABLE status)
  list(GET ctest 0 program)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR " the tests that ${program} runs fail on ${BUILD} (status ${status}): see above")
  elseif(NOT EXISTS ${JUNIT})
    message(FATAL_ERROR " ${program} ran no GoogleTest program on ${BUILD}: it wrote no ${JUNIT}")
  endif()
  file(READ ${JUNIT} junit)
  if(NOT junit MATCHES "<testsuites tests=\"[1-9]")
    message(FATAL_ERROR " ${program} ran no test on ${BUILD}: a filter selects none")
  endif()
  # GoogleTest's own report: <testcase name="Name" ... result="skipped" ... classname="Suite">,
  # with the reason as <skipped message="...">.
  string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]* result=\"skipped\"[^>]* classname=\"[^\"]*\"" skipped
         "${junit}")
  list(TRANSFORM skipped REPLACE "^<testcase name=\"([^\"]*)\".* classname=\"([^\"]*)\"$" "\\2.\\1")
else()
  execute_process(COMMAND ${ctest} --output-junit ${JUNIT} --test-output-size-passed 10485760 RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    # Each failed test with the last line of its output, which says what failed.
    set(failed)
    if(EXISTS ${JUNIT})
      file(READ ${JUNIT} junit)
      string(REPLACE ";" "&#59;" junit "${junit}")
      string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]* status=\"fail\">[^<]*<failure[^>]*>[^<]*(<system-out>[^<]*)?"
             cases "${junit}")
      foreach(case IN LISTS cases)
        string(REGEX REPLACE "^<testcase name=\"([^\"]*)\".*" "\\1" name "${case}")
        set(last)
        if(case MATCHES "<system-out>(.*)$")
          unescaped(said "${CMAKE_MATCH_1}")
          string(STRIP "${said}" said)
          string(REGEX REPLACE "^.*\n" "" last "${said}")
          set(last ": ${last}")
        endif()
        list(APPEND failed "${name}${last}")
      endforeach()
    endif()
    if(failed)
      list(JOIN failed "; " failed)
      string(REPLACE "&#59;" ";" failed "${failed}")
      message(FATAL_ERROR " ctest fails on ${BUILD} (status ${status}), as above: ${failed}")
    endif()
    message(FATAL_ERROR " ctest fails on ${BUILD} (status ${status}): a test above failed, or none was found")
  endif()
  file(READ ${JUNIT} junit)

  # CTest's own skips, then GoogleTest's, which end in a line such as
  # "[  SKIPPED ] Suite.Name (0 ms)".
  string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]* status=\"(notrun|disabled)\"" skipped "${junit}")
  list(TRANSFORM skipped REPLACE "^<testcase name=\"([^\"]*)\".*" "\\1")
  string(REGEX MATCHALL "\\[  SKIPPED \\] [^ \r\n]+ \\([0-9]+ ms\\)" gtest "${junit}")
  list(TRANSFORM gtest REPLACE "^\\[  SKIPPED \\] ([^ ]+) .*" "\\1")
  list(APPEND skipped ${gtest})
endif()
list(REMOVE_DUPLICATES skipped)

# reason(TEST VARIABLE): what GoogleTest printed between the test's start and its skip.
function(reason test variable)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" name "${test}")
  string(REGEX REPLACE "^(.*)\\\\\\.([^.]*)$" "\\2" case "${name}")
  string(REGEX REPLACE "^(.*)\\\\\\.([^.]*)$" "\\1" suite "${name}")
  set(said)
  set(found OFF)
  if(junit MATCHES "\\[ RUN      \\] ${name}\n([^[]*)\\[  SKIPPED \\] ${name} ")
    set(found ON)
  elseif(junit MATCHES "<testcase name=\"${case}\"[^>]* classname=\"${suite}\"[^>]*>[ \t\r\n]*<skipped message=\"([^\"]*)\"")
    set(found ON)
  endif()
  if(found)
    string(STRIP "${CMAKE_MATCH_1}" said)
    unescaped(said "${said}")
    string(REPLACE "\n" " " said "${said}")
    set(said " (${said})")
  endif()
  set(${variable} "${said}" PARENT_SCOPE)
endfunction()

set(faults)
foreach(test IN LISTS skipped)
  if(NOT test IN_LIST expected)
    reason(${test} said)
    string(CONCAT fault "${test} is skipped on ${BUILD}${said}, which its step does not expect: a skip is not a "
           "pass: make it run here, or add ${BUILD}:${test} to the skips of .ci/CMakeLists.txt with its reason")
    list(APPEND faults "${fault}")
  endif()
endforeach()
foreach(test IN LISTS expected)
  if(NOT test IN_LIST skipped)
    list(APPEND faults "${test} is not skipped on ${BUILD}, as .ci/CMakeLists.txt says it is: drop ${BUILD}:${test} there")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n " faults)
  message(FATAL_ERROR " ${faults}")
endif()
if(skipped)
  list(JOIN skipped ", " skipped)
  message(STATUS "${BUILD} skips ${skipped}, as its step expects")
else()
  message(STATUS "no test is skipped on ${BUILD}")
endif()
