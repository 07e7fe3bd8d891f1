# cmake -DBUILD=FOLDER -DEIGEN=PREFIX -P eigen_headers.cmake
# Fails unless every translation unit compiled in the build folder FOLDER that
# includes an Eigen header took every one from the Eigen installed in PREFIX, as the
# compiler's dependency files tell: an #include that reaches the system's Eigen, such
# as <eigen3/Eigen/Dense> through /usr/include, would mix two releases. A dependency
# file names a header relative to the folder that the compiler ran in, the one that
# holds the target's CMakeFiles/ (a source from another folder adds levels below it),
# where a compiler cache has made the path relative.
file(REAL_PATH "${EIGEN}" eigen)
file(REAL_PATH "${BUILD}" build)
file(GLOB_RECURSE depfiles "${build}/*.o.d")
set(units 0)
foreach(depfile IN LISTS depfiles)
  string(REGEX REPLACE "/CMakeFiles/[^/]+\\.dir/.*$" "" folder "${depfile}")
  file(READ "${depfile}" text)
  string(REGEX MATCHALL "[^ \t\r\n\\\\]*/Eigen/[^ \t\r\n\\\\]*" headers "${text}")
  if(NOT headers)
    continue()
  endif()
  math(EXPR units "${units} + 1")
  foreach(header IN LISTS headers)
    file(REAL_PATH "${header}" path BASE_DIRECTORY "${folder}")
    string(FIND "${path}" "${eigen}/" at)
    if(NOT at EQUAL 0)
      file(RELATIVE_PATH unit "${build}" "${depfile}")
      message(FATAL_ERROR "${unit} was compiled with ${path}, not with the Eigen in ${eigen}: "
                          "include Eigen's headers as <Eigen/...>, which its package's include folder serves")
    endif()
  endforeach()
endforeach()
if(units EQUAL 0)
  message(FATAL_ERROR "no dependency file in ${build} names an Eigen header")
endif()
message(STATUS "${units} translation units took Eigen's headers from ${eigen} alone")
