# cmake -DKIND=static|dlls|libcxx -DTOOL=TOOL -DPROGRAM=FILE -P linked.cmake
# Fails unless the program FILE is linked as its check wants it, as TOOL reads it from
# the binary, and then names, in one line, what it needs and what to change, instead
# of the tool's whole listing:
#   static  a Linux cross build's fem1d (TOOL: the target's readelf) asks for no
#           program interpreter, which the emulator would look for among the target's
#           libraries
#   dlls    fem1d.exe (TOOL: mingw-w64's objdump) imports KERNEL32.dll and no DLL of
#           mingw-w64's own (libstdc++, libgcc, libwinpthread: names that start with
#           lib), which Windows lacks
#   libcxx  fem1d (TOOL: ldd) loads libc++, the C++ library that macOS uses, and no
#           libstdc++
cmake_minimum_required(VERSION 3.21)
# The program named with its build's folder, as armhf/fem1d.
get_filename_component(folder "${PROGRAM}" DIRECTORY)
get_filename_component(folder "${folder}" NAME)
get_filename_component(name "${PROGRAM}" NAME)
set(name ${folder}/${name})
if(KIND STREQUAL static)
  set(options -lW)
elseif(KIND STREQUAL dlls)
  set(options -p)
elseif(KIND STREQUAL libcxx)
  set(options)
else()
  message(FATAL_ERROR "usage: cmake -DKIND=static|dlls|libcxx -DTOOL=TOOL -DPROGRAM=FILE -P linked.cmake")
endif()
execute_process(COMMAND ${TOOL} ${options} ${PROGRAM} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)

if(KIND STREQUAL libcxx AND "${out}${err}" MATCHES "not a dynamic executable")
  message(FATAL_ERROR " ${name} is static, so ldd cannot show that it loads libc++ alone: "
                      "link it dynamically (FEM1D_STATIC=OFF, as the libcxx preset sets)")
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR " ${TOOL} cannot read ${PROGRAM} (status ${status}): ${err}")
endif()

if(KIND STREQUAL static)
  if(out MATCHES "program interpreter: ([^]\n]*)\\]")
    message(FATAL_ERROR " ${name} asks for the program interpreter ${CMAKE_MATCH_1}, so it is linked "
                        "dynamically: link it statically (FEM1D_STATIC)")
  elseif(NOT out MATCHES "Program Headers")
    message(FATAL_ERROR " ${TOOL} shows no program headers of ${PROGRAM}: ${out}")
  endif()
  message(STATUS "${name} is static: it asks for no program interpreter")
elseif(KIND STREQUAL dlls)
  string(REGEX MATCHALL "DLL Name: [^\r\n]*" dlls "${out}")
  list(TRANSFORM dlls REPLACE "^DLL Name: " "")
  set(own ${dlls})
  list(FILTER own INCLUDE REGEX "^lib")
  list(JOIN dlls ", " imported)
  if(own)
    list(JOIN own ", " own)
    message(FATAL_ERROR " ${name} needs ${own}: link it statically (FEM1D_STATIC)")
  elseif(NOT "KERNEL32.dll" IN_LIST dlls)
    message(FATAL_ERROR " ${name} imports no KERNEL32.dll, only '${imported}': it is no Windows program of mingw-w64's")
  endif()
  message(STATUS "${name} imports Windows' own DLLs alone: ${imported}")
else()
  string(REGEX MATCHALL "[^\t\n ]+ =>" libraries "${out}")
  list(TRANSFORM libraries REPLACE " =>$" "")
  set(gcc ${libraries})
  list(FILTER gcc INCLUDE REGEX "^libstdc\\+\\+")
  set(llvm ${libraries})
  list(FILTER llvm INCLUDE REGEX "^libc\\+\\+\\.so")
  list(JOIN libraries ", " loaded)
  if(gcc)
    list(JOIN gcc ", " gcc)
    message(FATAL_ERROR " ${name} loads ${gcc}, GCC's C++ library: build it with clang++ -stdlib=libc++ "
                        "alone, as the libcxx preset does, and link nothing built with libstdc++")
  elseif(NOT llvm)
    message(FATAL_ERROR " ${name} loads no libc++, only ${loaded}: build it with clang++ -stdlib=libc++, "
                        "as the libcxx preset does")
  endif()
  message(STATUS "${name} loads libc++ and no libstdc++: ${loaded}")
endif()
