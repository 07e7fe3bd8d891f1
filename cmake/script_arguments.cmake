# Included by a script that runs as cmake [-D...] -P SCRIPT -- ARGUMENT...: sets
# script_arguments to the arguments after --, each as it was given, which cmake itself
# leaves in CMAKE_ARGV0, CMAKE_ARGV1, ... among its own. cmake 3.25 still takes -L...
# and -N for itself wherever they stand, and drops them: such a command must spell them
# otherwise (ctest's --label-regex for -L).
set(script_arguments)
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND script_arguments "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes ON)
  endif()
endforeach()
