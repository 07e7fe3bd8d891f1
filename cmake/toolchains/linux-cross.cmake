# Cross-compiles fem1d for Linux with one of Debian's cross compilers
# (g++-TRIPLE), named by its GNU triple:
#   cmake -S . -B build-s390x-linux-gnu --toolchain cmake/toolchains/linux-cross.cmake -DCROSS_TRIPLE=s390x-linux-gnu
# The default static binary runs on x86-64 under qemu-user (Debian: qemu-user),
# whose emulator for the triple's processor is set here too.
if(NOT CROSS_TRIPLE)
  message(FATAL_ERROR "set CROSS_TRIPLE to the cross compiler's GNU triple, such as aarch64-linux-gnu")
endif()
# CMake's test projects read this file again and need the triple too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLE)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${CROSS_TRIPLE}")
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc) # for GoogleTest, which a cross build of the tests builds

include(${CMAKE_CURRENT_LIST_DIR}/qemu.cmake)
fem1d_qemu(${CROSS_TRIPLE} qemu)
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} CACHE STRING "Runs the target's programs on this machine")

# Eigen is header-only, so the build machine's own copy serves the target; search
# libraries and headers of the target only.
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
