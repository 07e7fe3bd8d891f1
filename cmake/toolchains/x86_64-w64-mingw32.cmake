# Cross-compiles a Windows x86-64 fem1d.exe with the mingw-w64 toolchain
# (Debian: g++-mingw-w64-x86-64). Run it on Linux under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The compilers, unless given: the default thread model's. The tests' GoogleTest needs
# the posix one: -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix and
# -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix.
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
endif()
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# Eigen is header-only, so the build machine's own copy serves the target; search
# libraries and headers of the target only.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
