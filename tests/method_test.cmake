# The method tests' program, which the native build and a cross build (tests/cross)
# each register in their own way.
add_executable(method_test ${CMAKE_CURRENT_LIST_DIR}/method_test.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/convergence_test.cpp)
target_link_libraries(method_test PRIVATE GTest::gtest_main study Eigen3::Eigen fem1d_warnings)
# Under an emulator the convergence study stops at 192 elements: up to 384 it took 6 s
# under qemu-user for i386 and 10 s for armel, and stopping at 192 under 1 s.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  target_compile_definitions(method_test PRIVATE FEM1D_STUDY_MOST=192)
endif()
