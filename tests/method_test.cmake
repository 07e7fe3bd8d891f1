# The method tests' program, which the native build and a cross build (tests/cross)
# each register in their own way.
add_executable(method_test ${CMAKE_CURRENT_LIST_DIR}/method_test.cpp)
target_link_libraries(method_test PRIVATE GTest::gtest_main Eigen3::Eigen)
target_compile_options(method_test PRIVATE ${fem1d_warnings})
target_compile_definitions(method_test PRIVATE FEM1D_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
